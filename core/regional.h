// regional.h - the regional settings: short date format and the date, decimal and thousands
// separators.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// The longest short date format the settings hold; a longer one is cut to this length.
inline constexpr std::size_t kMaxShortDateFormat = 15;

struct RegionalSettings {
    std::string ShortDateFormat = "m/d/yy"; // letters d, m, y in either case; '/' is the separator
    char DateSeparator = '/';
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    // What the settings held that cannot be used, each said in a sentence ("the thousands
    // separator ... is not one character of one byte: ',' is used"), for a program to tell once.
    std::vector<std::string> Refused;
};

// Reads the settings now: from the [intl] section of the INI file named by NORVANE_INTL when that
// variable is set (keys sShortDate, sDate, sDecimal, sThousand; a missing key keeps its default),
// else from the process locale (D_FMT, RADIXCHAR, THOUSEP), falling back to the defaults. Of the
// INI file only a regular file is read, at most its first 64 KiB, without ever waiting; any
// other file gives the defaults. A decimal separator that is a digit, a sign, a blank, "e", "E",
// a control character or not a character of one byte (such as the first byte of a UTF-8 "·"),
// and a date separator that is a digit, a blank, a control character or not a character of one
// byte, cannot separate and keep their defaults. A decimal separator equal to the date separator
// (which would write 13.7 as "13/7") takes its default '.' too (a '.' in both stays). A thousands
// separator that is a control character or not a character of one byte keeps its default ','; it,
// and a decimal separator equal to the date separator, are said in Refused.
RegionalSettings ReadRegionalSettings();

// The settings of an INI file's text: its [intl] section, as ReadRegionalSettings takes it.
RegionalSettings ReadIniSettings(std::string_view text);

// A locale's date format (strftime notation, such as "%d.%m.%Y") in the short date notation.
struct LocaleDateFormat {
    std::string ShortDateFormat; // such as "dd/MM/yyyy"
    char DateSeparator;          // such as '.'
};

// Maps a strftime date format made of day, month and year fields (%d %e %m %y %Y, or %D, %F)
// joined by one single-byte separator; nothing when the format has any other shape.
std::optional<LocaleDateFormat> MapLocaleDateFormat(std::string_view strftimeFormat);

} // namespace norvane
