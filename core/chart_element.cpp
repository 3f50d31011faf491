// chart_element.cpp - the elements a chart draws lines of: the seven and the annual change of each.
#include "chart_element.h"

#include <cmath>

namespace norvane {
namespace {

struct ElementInfo {
    const char* Name;
    const char* Description;
    const char* Unit;
    double Interval;
};

constexpr ElementInfo kInfo[] = {
    {"D", "declination", "deg", 10},
    {"I", "inclination", "deg", 10},
    {"H", "horizontal intensity", "nT", 2000},
    {"X", "north component", "nT", 2000},
    {"Y", "east component", "nT", 2000},
    {"Z", "vertical component", "nT", 5000},
    {"F", "total intensity", "nT", 2000},
    {"dD", "annual change of declination", "deg/yr", 5.0 / 60},
    {"dI", "annual change of inclination", "deg/yr", 5.0 / 60},
    {"dH", "annual change of horizontal intensity", "nT/yr", 20},
    {"dX", "annual change of north component", "nT/yr", 20},
    {"dY", "annual change of east component", "nT/yr", 20},
    {"dZ", "annual change of vertical component", "nT/yr", 20},
    {"dF", "annual change of total intensity", "nT/yr", 20},
};

const ElementInfo& Info(ChartElement element) noexcept {
    return kInfo[static_cast<int>(element)];
}

double OrNan(const std::optional<double>& value) noexcept {
    return value ? *value : NAN;
}

} // namespace

std::optional<ChartElement> ReadChartElement(std::string_view name) noexcept {
    for (const ChartElement element : kChartElements)
        if (name == Info(element).Name)
            return element;
    return std::nullopt;
}

const char* ChartElementName(ChartElement element) noexcept {
    return Info(element).Name;
}

const char* ChartElementDescription(ChartElement element) noexcept {
    return Info(element).Description;
}

const char* ChartElementUnit(ChartElement element) noexcept {
    return Info(element).Unit;
}

bool IsAnnualChange(ChartElement element) noexcept {
    return static_cast<int>(element) >= static_cast<int>(ChartElement::DDot);
}

bool IsAngle(ChartElement element) noexcept {
    return element == ChartElement::D || element == ChartElement::I ||
           element == ChartElement::DDot || element == ChartElement::IDot;
}

double DefaultChartInterval(ChartElement element) noexcept {
    return Info(element).Interval;
}

double ChartValue(ChartElement element, const MainElements& now,
                  const ElementRates* rates) noexcept {
    switch (element) {
    case ChartElement::D:
        return now.D;
    case ChartElement::I:
        return now.I;
    case ChartElement::H:
        return now.H;
    case ChartElement::X:
        return now.X;
    case ChartElement::Y:
        return now.Y;
    case ChartElement::Z:
        return now.Z;
    case ChartElement::F:
        return now.F;
    default:
        break;
    }
    if (rates == nullptr)
        return NAN;
    switch (element) {
    case ChartElement::DDot:
        return now.H < kUnreliableBelowNanotesla ? NAN : OrNan(rates->DDot);
    case ChartElement::IDot:
        return OrNan(rates->IDot);
    case ChartElement::HDot:
        return OrNan(rates->HDot);
    case ChartElement::XDot:
        return rates->XDot;
    case ChartElement::YDot:
        return rates->YDot;
    case ChartElement::ZDot:
        return rates->ZDot;
    case ChartElement::FDot:
        return OrNan(rates->FDot);
    default:
        return NAN;
    }
}

} // namespace norvane
