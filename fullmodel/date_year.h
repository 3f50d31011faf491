// date_year.h - a date text as the exact decimal year a full model is evaluated at.
#pragma once

#include "regional.h"

#include <optional>
#include <string_view>

namespace norvane::fullmodel {

// A decimal year as the tables give them ("2022.5": four digits, a point, digits) as it is; an
// ISO date YYYY-MM-DD, or a date in the regional short date order (read by the library's own
// rules, two-digit years and a missing year as it reads them), as the instant 00:00 of that
// day (DecimalYear). Nothing when the text reads as none of them.
std::optional<double> YearOfDateText(std::string_view text, const RegionalSettings& settings,
                                     int currentYear);

} // namespace norvane::fullmodel
