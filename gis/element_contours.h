// element_contours.h - the lines of equal value of a chart element: their levels and their lines.
#pragma once

#include "chart_element.h"
#include "contours.h"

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

} // namespace norvane::gis
