// element_contours.h - the lines of equal value of a chart element: their levels and their lines.
#pragma once

#include "chart_element.h"
#include "contours.h"
#include "declination_fit.h"
#include "element_grid.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace norvane::gis {

// At most this many levels in one chart.
inline constexpr long long kMostChartLevels = 360000;

// The levels of the element's lines: for D the whole multiples of interval within (-180, 180]
// (DeclinationLevels), for every other element the whole multiples of interval from the least
// to the greatest known value (0 among them whenever the values change sign: the dip equator of
// I, the zero-change line of an annual change). Nothing, with a one-line reason in error, when
// interval is not above 0 or the levels would number more than kMostChartLevels.
std::optional<std::vector<double>> ChartLevels(ChartElement element, std::span<const double> values,
                                               double interval, std::string& error);

// The element's lines at levels through its node values (NaN where unknown): D's as
// ContourDeclination draws them (kept off the jump at +-180 degrees), the others' as
// ContourField does. Longitudes are those of the grid, continuous eastward.
std::vector<ContourLine> ContourElement(const GridLayout& layout, ChartElement element,
                                        std::span<const double> values,
                                        std::span<const double> levels);

// The field at a point as a node evaluator's record gives it, for FitDeclinationLines: D and H
// (NaN where the record failed).
FieldProbe ProbeOfEvaluator(NodeEvaluator evaluate);

// The element's lines as the charts draw them: D's held to the field as --isogonic's are
// (FitDeclinationLines with the grid's node D and H and probe: each vertex on its level within
// 1 degree where H is 2000 nT or more, the weaker field's pieces marked Blackout); every other
// element's as ContourElement draws them (probe unused). Longitudes continuous eastward.
std::vector<ContourLine> FitElementLines(const GridLayout& layout, ChartElement element,
                                         const ElementGrid& grid, std::span<const double> levels,
                                         const FieldProbe& probe);

} // namespace norvane::gis
