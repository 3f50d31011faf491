// chart_budget.cpp - how much of one element's lines the map's charts draw: the vertex budget,
// the least and greatest interval for each element, and the refusal of a chart beyond the budget.
#include "chart_budget.h"

#include "chart_labels.h"

#include <cmath>
#include <cstdio>

namespace norvane {
namespace {

// The least of 1, 2, 2.5 and 5 times a power of ten at or above value.
double RoundedUp(double value) {
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (step * power >= value * (1 - 1e-9))
            return step * power;
    return 10 * power;
}

} // namespace

IntervalRange ChartIntervalRange(ChartElement e) noexcept {
    // The least: the most vertices at the default interval over IGRF 1900-2025 on the map's
    // grid (D 9541, I 7112, H 13174, X 15178, Y 6900, Z 11036, F 14677, dD 12148, dI 4175, dH
    // 10498, dX 10857, dY 8821, dZ 15671, dF 11550; the vertices grow as the interval shrinks)
    // times the default over the budget, rounded up to a plain number.
    switch (e) {
    case ChartElement::D:
        return {1, 90};
    case ChartElement::I:
        return {1, 90};
    case ChartElement::H:
        return {250, 20000};
    case ChartElement::X:
        return {300, 20000};
    case ChartElement::Y:
        return {200, 20000};
    case ChartElement::Z:
        return {500, 50000};
    case ChartElement::F:
        return {250, 20000};
    case ChartElement::DDot:
        return {1.0 / 60, 1};
    case ChartElement::IDot:
        return {0.2 / 60, 1};
    case ChartElement::HDot:
    case ChartElement::XDot:
    case ChartElement::YDot:
    case ChartElement::FDot:
        return {2, 1000};
    case ChartElement::ZDot:
        return {3, 1000};
    }
    return {1, 90};
}

long long TotalVertices(std::span<const long long> vertices) noexcept {
    long long total = 0;
    for (const long long v : vertices)
        total += v;
    return total;
}

std::string ChartOverBudget(ChartElement element, double interval, long long vertices) {
    if (vertices <= kChartVertexBudget)
        return {};
    // The vertices shrink as the interval grows: the interval that brings them within the
    // budget, a little above, rounded up to a plain number.
    const double shown = IsMinutesChart(element) ? interval * 60 : interval;
    double enough =
        RoundedUp(shown * static_cast<double>(vertices) / static_cast<double>(kChartVertexBudget));
    if (IsMinutesChart(element))
        enough /= 60;
    return "the interval gives " + std::to_string(vertices) +
           " line points, more than the map draws at once (" + std::to_string(kChartVertexBudget) +
           "); choose " + ChartIntervalText(element, enough) + " or more";
}

} // namespace norvane
