// date_format.h - the short date format: its normalisation to yyyy, MM, dd and writing a date by
// it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvane {

// The short date format rewritten to a four-digit year and two-digit month and day: "Y" becomes
// "y", "m" becomes "M", "D" becomes "d", then the first run of each of y, M and d grows (by one
// letter in front of it) until "yyyy", "MM" and "dd" occur; longer runs stay. Nothing (the format
// is to stay as it is) when the format lacks one of the three letters, or when the growing cannot
// reach all three within kMaxShortDateFormat characters.
std::optional<std::string> NormalisedShortDateFormat(std::string_view format);

// Rewrites the program's short date format by NormalisedShortDateFormat, or leaves it as it is.
// Both windows run this once at start-up; the second run changes nothing.
void NormaliseProgramShortDateFormat();

// Writes the date year-month-day by format: a run of y gives two digits (one or two letters) or
// four digits; a run of m or d gives the number (one letter), two digits (two), the short name
// (three) or the full name (four or more); "/" stands for separator; text in quotes is written as
// it stands without the quotes; other characters are written as they stand.
std::string FormatDate(std::string_view format, char separator, int year, int month, int day);

} // namespace norvane
