// date_arg.h - the date text handed to the library: ISO dates rewritten in the regional order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvane::calc {

// The order of day, month and year that the library reads, after the first of the letters d, m
// and y (either case) in the short date format: m first or none gives month-day-year.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
DateOrder OrderOf(std::string_view shortDateFormat) noexcept;

// Writes a calendar date as two-digit month and day and four-digit year in the given order,
// joined by the separator, as the main window writes today's date ("06/15/2025").
std::string WriteDate(int year, int month, int day, DateOrder order, char separator);

// When text is an ISO date YYYY-MM-DD or a decimal year such as 2022.5 (the day that contains
// that instant; blanks around either allowed), returns it rewritten by WriteDate; any other text
// is returned as it stands, for the library to read by its own rules.
std::string ToRegionalDate(std::string_view text, DateOrder order, char separator);

// Today's date of the system clock (local time), written by WriteDate.
std::string TodayText(DateOrder order, char separator);

// The current year of the system clock (local time).
int CurrentYear();

} // namespace norvane::calc
