// grid_layout.h - a grid of nodes at whole multiples of a step over a longitude/latitude region.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvane::gis {

// A region in degrees. West may exceed East: the region then crosses the 180° meridian and runs
// eastward from West to East + 360.
struct GridRegion {
    double West = -180;
    double East = 180;
    double South = -90;
    double North = 90;
};

// The nodes of a region: longitudes FirstLonIndex * Step ... (FirstLonIndex + Columns - 1) * Step
// eastward, latitudes FirstLatIndex * Step (the north row) down to (FirstLatIndex - Rows + 1) *
// Step, both ends included. Rows run north to south and columns west to east, as a raster's do.
struct GridLayout {
    double Step = 1;
    long long FirstLonIndex = 0;
    long long FirstLatIndex = 0;
    int Columns = 0;
    int Rows = 0;
    // 0 for nodes on the multiples (gridline registration), 0.5 for the centres of the cells
    // between them (cell registration, CellLayoutOf).
    double Shift = 0;

    // The node's longitude along the grid, continuous eastward (beyond 180 in a region that
    // crosses the 180° meridian).
    double Longitude(int column) const noexcept {
        return (static_cast<double>(FirstLonIndex + column) + Shift) * Step;
    }
    double Latitude(int row) const noexcept {
        return (static_cast<double>(FirstLatIndex - row) + Shift) * Step;
    }
    long long Nodes() const noexcept { return static_cast<long long>(Columns) * Rows; }
};

// Reads "W/E/S/N" in decimal degrees: longitudes -180..180, latitudes -90..90, South below North,
// West different from East. Nothing, with a one-line reason in error, when it does not read.
std::optional<GridRegion> ReadRegion(std::string_view text, std::string& error);

// The nodes of region at whole multiples of step (degrees, above 0). Nothing, with a reason,
// when the region holds no node on one of its axes, rows of more than 10 million nodes or more
// than a billion nodes.
std::optional<GridLayout> LayoutOf(const GridRegion& region, double step, std::string& error);

// Cell registration: the centres of the cells of step whose edges lie on multiples of step
// within region, so that a raster of them covers the region's multiples exactly (-180 to 180
// and -90 to 90 for the whole Earth). Nothing, with a reason, as LayoutOf.
std::optional<GridLayout> CellLayoutOf(const GridRegion& region, double step, std::string& error);

// Empty when layout has at least 2 rows and 2 columns, as a grid file or its lines need (nothing
// lies between the nodes of one row), else the reason.
std::string ThinLayoutError(const GridLayout& layout);

// A longitude brought into [-180, 180]: values beyond 180 lose 360.
double WrappedLongitude(double longitude) noexcept;

} // namespace norvane::gis
