// chart_budget.h - how much of one element's lines the map's charts draw: the vertex budget, the
// least and greatest interval for each element, and the refusal of a chart beyond the budget.
#pragma once

#include "chart_element.h"

#include <span>
#include <string>

namespace norvane {

// The most vertices one chart's lines may have: what the window paints, labels and all, within
// 0.3 s on a large map window (bench_chart_paint at 1900 x 900 pixels, medians of 3 at load
// 10-11 on 15 cores: F's 113,448 vertices at its least interval in 185 ms, D's 89,578 in
// 77 ms), so that the map keeps answering while they are drawn.
inline constexpr long long kChartVertexBudget = 120'000;

// The intervals Chart Interval takes for an element, in its unit (degrees, nT, degrees a year,
// nT a year): the least keeps the lines of every model of the series within the budget on the
// map's grid; a chart with more vertices all the same is refused (ChartOverBudget).
struct IntervalRange {
    double Least = 0;
    double Greatest = 0;
};
IntervalRange ChartIntervalRange(ChartElement element) noexcept;

// Nothing when lines with vertices vertices in all fit the budget; else one line that says why
// the element's chart at interval is not drawn and the interval that would be: "the interval
// gives 912000 line points, more than the map draws at once (120000); choose 2° or more".
std::string ChartOverBudget(ChartElement element, double interval, long long vertices);

// The sum of the vertices of each level.
long long TotalVertices(std::span<const long long> vertices) noexcept;

} // namespace norvane
