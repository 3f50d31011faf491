// date_text.h - reading a date text into a day number by the short date format's order.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace norvane {

// Reads text as a date: the order of the numbers follows the first of d, m, y in shortDateFormat
// (m or none: month-day-year; d: day-month-year; y: year-month-day), numbers are separated by
// separator, blanks before numbers and separators are skipped, a year below 100 means 1900 + year,
// two numbers mean a date in currentYear. Returns the proleptic Gregorian day number, or nothing
// when the text is not a valid date.
std::optional<std::int32_t> ReadDate(std::string_view text, std::string_view shortDateFormat,
                                     char separator, int currentYear) noexcept;

// The day number of a date in the proleptic Gregorian calendar (year 1 to 9999): 1 January of
// year 1 is day 1.
std::int32_t DayNumber(int year, int month, int day) noexcept;

// True when the first of d, m, y in shortDateFormat is y: dates are read year first.
bool IsYearFirst(std::string_view shortDateFormat) noexcept;

} // namespace norvane
