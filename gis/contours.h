// contours.h - lines of equal value through a grid of node values, and the declination's lines.
#pragma once

#include "grid_layout.h"

#include <span>
#include <vector>

namespace norvane::gis {

struct GeoPoint {
    double Longitude; // degrees east
    double Latitude;  // degrees north
};

// One line of equal value: at least two points, no two in a row the same. Blackout marks a
// line that runs where the field's horizontal part is too weak for its direction to be relied on.
struct ContourLine {
    double Level;
    std::vector<GeoPoint> Points;
    bool Blackout = false;
};

// The lines at levels through values (one per node of layout, row by row from the north, NaN
// where unknown), interpolated linearly between neighbouring nodes; a line ends at the grid's
// edge and next to an unknown node. Longitudes are those of the grid, continuous eastward.
std::vector<ContourLine> ContourField(const GridLayout& layout, std::span<const double> values,
                                      std::span<const double> levels);

// The whole multiples of interval (degrees, 0 < interval <= 180) within (-180, 180].
std::vector<double> DeclinationLevels(double interval);

// The lines of equal declination at levels (each within (-180, 180]) through declination values
// (degrees, within (-180, 180], NaN where unknown).
//
// The declination jumps from +180 to -180 across a line that runs out from each magnetic pole;
// contouring its values directly would draw every level through each cell that line crosses.
// Instead each level is drawn from the declination turned about the nearest of 0, 90, 180 and
// -90 degrees (the centre C): the values wrap(D - C), with nodes more than 90 degrees from the
// centre counted as unknown. Any two known nodes then differ by at most 180 degrees, so the
// interpolation between them takes the short way round as the field does, and the turned
// values' own jump (at D = C ± 180) is never crossed; each level lies within 45 degrees of its
// centre, so its line is cut only where the declination turns by more than 45 degrees from one
// node to the next, next to a magnetic pole.
std::vector<ContourLine> ContourDeclination(const GridLayout& layout,
                                            std::span<const double> declination,
                                            std::span<const double> levels);

// Brings lines that run beyond 180° east back into -180..180: each is cut where it crosses the
// 180° meridian, and the parts beyond lose 360 degrees of longitude.
std::vector<ContourLine> SplitAt180(std::vector<ContourLine> lines);

// An angle in degrees brought into (-180, 180].
double WrappedAngle(double degrees) noexcept;

} // namespace norvane::gis
