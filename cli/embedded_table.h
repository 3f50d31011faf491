// embedded_table.h - a compact table of D, I and F (and their annual change) on a regular world
// grid for firmware: its integer values, the bilinear lookup it is read by, and its worst error
// against the model on a finer grid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvane::calc {

// An element a table holds: its name, unit, the value of one integer unit, and whether it is an
// angle (interpolated across the wrap at 180 degrees).
struct TableElement {
    const char* Name;  // "D", "I", "F", "dD_dt", "dI_dt", "dF_dt"
    const char* Label; // "declination", ...
    const char* Unit;  // "deg", "nT", "deg/yr", "nT/yr"
    double Scale;
    bool Angle;
};

// D, I and F; with rates also dD_dt, dI_dt and dF_dt.
std::vector<TableElement> TableElements(bool rates);

// Values on the nodes of a world grid: latitude -90 + row * Step (rows south to north),
// longitude -180 + column * Step, both ends included.
struct WorldGrid {
    double Step = 0.25;
    int Rows = 0, Columns = 0;
    std::vector<std::vector<double>> Values; // per element, Rows * Columns
    std::vector<double> Horizontal;          // H, nT
};

// The grid every table is checked on.
inline constexpr double kCheckStep = 0.25;

// A step a table may take: a whole multiple of 0.25 degrees that divides 180.
bool IsTableStep(double step);

// The table steps from the coarsest (45) to the finest (0.25).
std::vector<double> TableSteps();

struct EmbeddedTable {
    double Step = 10;
    int Rows = 0, Columns = 0;
    std::vector<TableElement> Elements;
    std::vector<std::vector<std::int32_t>> Values; // per element, Rows * Columns, rounded
};

// The table of step from the check grid's values at its nodes (every node of a table step is
// one of the check grid's).
EmbeddedTable TableOf(const WorldGrid& check, double step, const std::vector<TableElement>& e);

// The table's value of element k at a point, by bilinear interpolation between the four nodes
// around it (an angle's nodes taken within 180 degrees of the south-west one, the result
// brought into (-180, 180]); latitudes beyond +-90 taken at the pole, longitudes wrapped. The
// C header's lookup does the same arithmetic.
double TableLookup(const EmbeddedTable& table, std::size_t k, double latitude, double longitude);

// The largest difference between the table and the model at the check grid's nodes where H is
// 2000 nT or more, per element, and where it lies.
struct WorstError {
    double Error = 0;
    double Latitude = 0, Longitude = 0;
};
std::vector<WorstError> WorstErrors(const EmbeddedTable& table, const WorldGrid& check);

} // namespace norvane::calc
