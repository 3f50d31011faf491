// declination_fit.h - the lines of equal declination held to the field itself: their vertices
// brought onto their level, and the pieces where the field is too weak to steer by cut out and
// marked.
#pragma once

#include "contours.h"
#include "grid_layout.h"
#include "weak_field.h"

#include <functional>
#include <span>
#include <vector>

namespace norvane::gis {

// The field at a point (latitude, longitude in degrees, the longitude within -180..180): its
// declination in degrees and its horizontal intensity in nT, NaN for both where it fails.
struct FieldSample {
    double D;
    double H;
};
using FieldProbe = std::function<FieldSample(double latitude, double longitude)>;

// Lines contoured from a grid's node values are straight between the points where they cross
// the sides of the grid's cells, and near a magnetic pole the declination turns by tens of
// degrees across one cell, so a crossing found by interpolating between two nodes can lie far
// from its level. Each vertex of lines (ContourDeclination's, on layout, longitudes continuous
// eastward) is held to the field as probe gives it:
//  - a vertex more than 0.05 degrees off its level is moved along its cell's side to where the
//    field has the level (regula falsi between the side's two nodes);
//  - where H is at least weakBelow, a vertex still more than 1 degree off (one inside a cell, or
//    on a side the level does not cross) is left out and the line cut there, as is one where the
//    field fails;
//  - the runs of vertices where H is below weakBelow become lines of their own, marked Blackout,
//    from the last vertex before them to the first after (so that the line stays whole to the
//    eye); the other pieces keep Blackout false.
// Every vertex of a line not marked Blackout then lies within 1 degree of its level.
//
// With the nodes' own declination and H (node by node as ContourDeclination takes them), a
// vertex whose cell side (or cell) has every node at 6000 nT or more and declinations within 1
// degree of each other is kept as it is, without a probe: there the field is smooth enough for
// the interpolation (the largest error found over world runs of every shipped model at 0.5 to
// 3 degree steps was below 0.1 degree); empty spans probe every vertex.
std::vector<ContourLine> FitDeclinationLines(const GridLayout& layout,
                                             const std::vector<ContourLine>& lines,
                                             const FieldProbe& probe,
                                             std::span<const double> nodeDeclination = {},
                                             std::span<const double> nodeH = {},
                                             double weakBelow = kUnreliableBelowNanotesla);

} // namespace norvane::gis
