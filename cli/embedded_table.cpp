// embedded_table.cpp - a compact table of D, I and F (and their annual change) on a regular
// world grid for firmware: its integer values, the bilinear lookup it is read by, and its worst
// error against the model on a finer grid.
#include "embedded_table.h"

#include "field_elements.h"

#include <cmath>

namespace norvane::calc {
namespace {

// d brought into [-180, 180).
double Wrapped(double d) {
    return d - 360.0 * std::floor((d + 180.0) / 360.0);
}

} // namespace

std::vector<TableElement> TableElements(bool rates) {
    std::vector<TableElement> e{{"D", "declination", "deg", 1e-4, true},
                                {"I", "inclination", "deg", 1e-4, false},
                                {"F", "total intensity", "nT", 0.1, false}};
    if (rates) {
        e.push_back({"dD_dt", "annual change of the declination", "deg/yr", 1e-5, false});
        e.push_back({"dI_dt", "annual change of the inclination", "deg/yr", 1e-5, false});
        e.push_back({"dF_dt", "annual change of the total intensity", "nT/yr", 0.01, false});
    }
    return e;
}

bool IsTableStep(double step) {
    const double quarters = step * 4;
    if (!(quarters >= 1) || quarters > 720 || quarters != std::floor(quarters))
        return false;
    return 720 % static_cast<int>(quarters) == 0;
}

std::vector<double> TableSteps() {
    std::vector<double> steps;
    for (int quarters = 180; quarters >= 1; --quarters)
        if (720 % quarters == 0)
            steps.push_back(quarters / 4.0);
    return steps;
}

EmbeddedTable TableOf(const WorldGrid& check, double step, const std::vector<TableElement>& e) {
    EmbeddedTable t;
    t.Step = step;
    t.Elements = e;
    const int every = static_cast<int>(std::lround(step / check.Step));
    t.Rows = (check.Rows - 1) / every + 1;
    t.Columns = (check.Columns - 1) / every + 1;
    for (std::size_t k = 0; k < e.size(); ++k) {
        std::vector<std::int32_t> values(static_cast<std::size_t>(t.Rows) * t.Columns);
        for (int row = 0; row < t.Rows; ++row)
            for (int column = 0; column < t.Columns; ++column) {
                const double v =
                    check.Values[k][static_cast<std::size_t>(row * every) * check.Columns +
                                    column * every];
                values[static_cast<std::size_t>(row) * t.Columns + column] =
                    static_cast<std::int32_t>(std::llround(v / e[k].Scale));
            }
        t.Values.push_back(std::move(values));
    }
    return t;
}

double TableLookup(const EmbeddedTable& table, std::size_t k, double latitude, double longitude) {
    // The same steps as the header's norvane_table_lookup, in the same order.
    const double lat = latitude > 90.0 ? 90.0 : latitude < -90.0 ? -90.0 : latitude;
    const double lon = longitude - 360.0 * std::floor((longitude + 180.0) / 360.0);
    const double y = (lat + 90.0) / table.Step;
    const double x = (lon + 180.0) / table.Step;
    int row = static_cast<int>(y);
    int column = static_cast<int>(x);
    if (row > table.Rows - 2)
        row = table.Rows - 2;
    if (column > table.Columns - 2)
        column = table.Columns - 2;
    const double fy = y - row;
    const double fx = x - column;
    const std::vector<std::int32_t>& v = table.Values[k];
    const double scale = table.Elements[k].Scale;
    const std::size_t at = static_cast<std::size_t>(row) * table.Columns + column;
    const double v00 = v[at] * scale;
    double v10 = v[at + 1] * scale;
    double v01 = v[at + table.Columns] * scale;
    double v11 = v[at + table.Columns + 1] * scale;
    if (table.Elements[k].Angle) {
        v10 = v00 + Wrapped(v10 - v00);
        v01 = v00 + Wrapped(v01 - v00);
        v11 = v00 + Wrapped(v11 - v00);
    }
    double value = (v00 * (1.0 - fx) + v10 * fx) * (1.0 - fy) + (v01 * (1.0 - fx) + v11 * fx) * fy;
    if (table.Elements[k].Angle) {
        value = Wrapped(value);
        if (value == -180.0)
            value = 180.0;
    }
    return value;
}

std::vector<WorstError> WorstErrors(const EmbeddedTable& table, const WorldGrid& check) {
    std::vector<WorstError> worst(table.Elements.size());
    for (int row = 0; row < check.Rows; ++row) {
        const double latitude = -90.0 + row * check.Step;
        for (int column = 0; column < check.Columns; ++column) {
            const std::size_t at = static_cast<std::size_t>(row) * check.Columns + column;
            if (!(check.Horizontal[at] >= kUnreliableBelowNanotesla))
                continue;
            const double longitude = -180.0 + column * check.Step;
            for (std::size_t k = 0; k < table.Elements.size(); ++k) {
                const double got = TableLookup(table, k, latitude, longitude);
                const double want = check.Values[k][at];
                const double error = table.Elements[k].Angle ? std::fabs(Wrapped(got - want))
                                                             : std::fabs(got - want);
                if (error > worst[k].Error)
                    worst[k] = {error, latitude, longitude};
            }
        }
    }
    return worst;
}

} // namespace norvane::calc
