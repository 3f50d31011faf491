// field_zones.h - the regions where the horizontal field is weak, as polygons: blackout below
// 2000 nT, caution below 6000 nT.
#pragma once

#include "contours.h"
#include "grid_layout.h"
#include "weak_field.h"

#include <span>
#include <string>
#include <vector>

namespace norvane::gis {

// One polygon: its outer ring, then its holes; each ring closed (its last point its first).
struct ZonePolygon {
    std::vector<std::vector<GeoPoint>> Rings;
};

// A zone: the name it is written with and every polygon where H lies below Below (nT).
struct FieldZone {
    std::string Name;
    double Below = 0;
    std::vector<ZonePolygon> Polygons;
};

// The polygons where the node values (H in nT, row by row from the north as layout orders them,
// NaN where unknown) lie below threshold, bounded by the line interpolated linearly between the
// nodes and by the grid's edges: a region around a geographic pole is closed along the grid's
// north or south row, one that crosses the 180th meridian along the west and east columns.
// Each polygon is a valid geometry (OGC simple features); none overlaps another. Longitudes are
// those of the grid; the grid must lie within -180..180 and -90..90.
std::vector<ZonePolygon> PolygonsBelow(const GridLayout& layout, std::span<const double> values,
                                       double threshold);

// Both zones over the same nodes.
std::vector<FieldZone> FieldZones(const GridLayout& layout, std::span<const double> horizontal);

} // namespace norvane::gis
