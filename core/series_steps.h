// series_steps.h - the years of a series through time and the calendar day of each.
#pragma once

#include "calendar.h"

#include <optional>
#include <string>
#include <vector>

namespace norvane {

// At most this many steps in one series.
inline constexpr long long kMostSeriesSteps = 1'000'000;

// The years from, from + step, from + 2 step, ... up to to, each computed as from + k * step;
// to itself is taken when it lies within a millionth of a step of the last of them. Nothing,
// with a one-line reason in error, unless 1000 <= from <= to <= 9999 and step > 0, or when the
// series holds more than kMostSeriesSteps years.
std::optional<std::vector<double>> SeriesYears(double from, double to, double step,
                                               std::string& error);

// The calendar day that contains the instant of a decimal year (as ReadDecimalYear reads it,
// to a billionth of a year); nothing outside the years 1000 to 9999.
std::optional<CivilDate> DayOfDecimalYear(double year) noexcept;

// The year as the series writes it: the shortest of up to 9 decimals ("2025", "2025.5").
std::string SeriesYearText(double year);

} // namespace norvane
