// full_dates.h - dates as the decimal years a full-degree model takes: exact, no calendar day.
#pragma once

#include "regional.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace norvane::python {

// A decimal year text ("2025.5") as the number it writes; an ISO date, or a date in the order of
// settings as norvane-calc reads it, at 00:00 of that day (fullmodel::DecimalYear). Nothing when
// the text is none of these.
std::optional<double> FullModelYear(std::string_view text, const RegionalSettings& settings,
                                    int currentYear);

// A day counted from 1 January 1970 at 00:00; nothing outside the years 1 to 9999.
std::optional<double> FullModelYearOfDay(std::int64_t daysSince1970);

} // namespace norvane::python
