// chart_element.h - the elements a chart draws lines of: the seven and the annual change of each.
#pragma once

#include "field_elements.h"

#include <array>
#include <optional>
#include <string_view>

namespace norvane {

// D and I in degrees, H, X, Y, Z, F in nT; the annual changes in the same units per year.
enum class ChartElement { D, I, H, X, Y, Z, F, DDot, IDot, HDot, XDot, YDot, ZDot, FDot };

inline constexpr std::array<ChartElement, 14> kChartElements = {
    ChartElement::D,    ChartElement::I,    ChartElement::H,    ChartElement::X,
    ChartElement::Y,    ChartElement::Z,    ChartElement::F,    ChartElement::DDot,
    ChartElement::IDot, ChartElement::HDot, ChartElement::XDot, ChartElement::YDot,
    ChartElement::ZDot, ChartElement::FDot};

// The element of a name "D" ... "F", "dD" ... "dF" (letter case as written); nothing for any
// other text.
std::optional<ChartElement> ReadChartElement(std::string_view name) noexcept;

// "D" ... "dF".
const char* ChartElementName(ChartElement element) noexcept;
// "declination", "annual change of declination", ...
const char* ChartElementDescription(ChartElement element) noexcept;
// "deg", "nT", "deg/yr" or "nT/yr".
const char* ChartElementUnit(ChartElement element) noexcept;

bool IsAnnualChange(ChartElement element) noexcept;
// True for the angles D and I and their annual change.
bool IsAngle(ChartElement element) noexcept;

// The interval charts draw the element's lines at unless told otherwise, in its unit: 10 degrees
// for D and I, 2000 nT for H, X, Y and F, 5000 nT for Z, 5 minutes of arc a year for dD and dI
// and 20 nT a year for the intensities' change.
double DefaultChartInterval(ChartElement element) noexcept;

// The element's value where the field is now and changes by rates (needed only for the annual
// changes); NaN where it is undefined (the rates of D, I and H where H is 0). The annual change
// of D grows without bound towards the dip poles: it is NaN where H is below 2000 nT.
double ChartValue(ChartElement element, const MainElements& now,
                  const ElementRates* rates) noexcept;

} // namespace norvane
