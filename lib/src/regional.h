// regional.h - the regional settings: short date format and the date, decimal and thousands separators.
#pragma once

#include <string>

namespace norvane {

struct RegionalSettings {
    std::string ShortDateFormat = "m/d/yy"; // letters d, m, y in either case; '/' is the separator
    char DateSeparator = '/';
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
};

// Reads the settings now: from the [intl] section of the INI file named by NORVANE_INTL when that
// variable is set (keys sShortDate, sDate, sDecimal, sThousand; a missing key keeps its default),
// else from the process locale (D_FMT, RADIXCHAR, THOUSEP), falling back to the defaults.
RegionalSettings ReadRegionalSettings();

} // namespace norvane
