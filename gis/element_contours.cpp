// element_contours.cpp - the lines of equal value of a chart element: their levels and their
// lines.
#include "element_contours.h"

#include "node_elements.h"
#include "real48.h"

#include <cmath>
#include <memory>
#include <utility>

namespace norvane::gis {

std::optional<std::vector<double>> ChartLevels(ChartElement element, std::span<const double> values,
                                               double interval, std::string& error) {
    if (!(interval > 0) || !std::isfinite(interval)) {
        error = "the interval must be a number above 0";
        return std::nullopt;
    }
    if (element == ChartElement::D) {
        if (360 / interval > static_cast<double>(kMostChartLevels)) {
            error = "the interval gives more than " + std::to_string(kMostChartLevels) + " levels";
            return std::nullopt;
        }
        return DeclinationLevels(interval);
    }
    double least = INFINITY, greatest = -INFINITY;
    for (const double v : values)
        if (std::isfinite(v)) {
            least = std::min(least, v);
            greatest = std::max(greatest, v);
        }
    std::vector<double> levels;
    if (least > greatest) // no known value
        return levels;
    const double first = std::ceil(least / interval), last = std::floor(greatest / interval);
    if (last - first + 1 > static_cast<double>(kMostChartLevels)) {
        error = "the interval gives more than " + std::to_string(kMostChartLevels) + " levels";
        return std::nullopt;
    }
    for (double k = first; k <= last; ++k)
        levels.push_back(k == 0 ? 0.0 : k * interval);
    return levels;
}

std::vector<ContourLine> ContourElement(const GridLayout& layout, ChartElement element,
                                        std::span<const double> values,
                                        std::span<const double> levels) {
    if (element == ChartElement::D)
        return ContourDeclination(layout, values, levels);
    return ContourField(layout, values, levels);
}

FieldProbe ProbeOfEvaluator(NodeEvaluator evaluate) {
    auto shared = std::make_shared<NodeEvaluator>(std::move(evaluate));
    return [shared](double latitude, double longitude) {
        const Elements e = ElementsOf((*shared)(Store(latitude), Store(longitude)));
        return FieldSample{e[D], e[H]};
    };
}

std::vector<ContourLine> FitElementLines(const GridLayout& layout, ChartElement element,
                                         const ElementGrid& grid, std::span<const double> levels,
                                         const FieldProbe& probe) {
    std::vector<ContourLine> lines = ContourElement(layout, element, grid.Values, levels);
    if (element != ChartElement::D)
        return lines;
    return FitDeclinationLines(layout, lines, probe, grid.Values, grid.Horizontal);
}

} // namespace norvane::gis
