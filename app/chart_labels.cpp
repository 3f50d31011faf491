// chart_labels.cpp - how the map writes a level of an element: one style for each element, with
// its unit.
#include "chart_labels.h"

#include <cmath>
#include <cstdio>

namespace norvane {
namespace {

// A number without needless digits: 2000, 0.5, -12.25 (up to four decimals).
std::string Short(double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    if (s == "-0")
        s = "0";
    return s;
}

std::string Unit(ChartElement e) {
    switch (e) {
    case ChartElement::D:
    case ChartElement::I:
        return "\u00b0";
    case ChartElement::DDot:
    case ChartElement::IDot:
        return "\u2032/yr";
    default:
        return std::string(" ") + ChartElementUnit(e);
    }
}

} // namespace

bool IsMinutesChart(ChartElement e) noexcept {
    return e == ChartElement::DDot || e == ChartElement::IDot;
}

std::string ChartLevelLabel(ChartElement e, double level) {
    if (e == ChartElement::D) {
        const std::string degrees = Short(std::fabs(level)) + "\u00b0";
        if (Short(level) == "0" || std::fabs(level) == 180)
            return degrees;
        return degrees + (level > 0 ? "E" : "W");
    }
    if (e == ChartElement::DDot) {
        const std::string minutes = Short(level * 60);
        if (minutes == "0")
            return "0\u2032/yr";
        return (level > 0 ? "+" : "\u2212") + Short(std::fabs(level) * 60) + "\u2032/yr";
    }
    return Short(IsMinutesChart(e) ? level * 60 : level) + Unit(e);
}

std::string ChartIntervalText(ChartElement e, double interval) {
    return Short(std::fabs(IsMinutesChart(e) ? interval * 60 : interval)) + Unit(e);
}

} // namespace norvane
