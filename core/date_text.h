// date_text.h - reading a date text into a day number by the short date format's order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvane {

// The order in which a date's numbers are read, after the first of the letters d, m and y (either
// case) in the short date format: m first, or none of them, gives month-day-year.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
DateOrder OrderOf(std::string_view shortDateFormat) noexcept;

// Reads text as a date: the numbers come in the order OrderOf(shortDateFormat), numbers are
// separated by separator, blanks before numbers and separators are skipped, a year below 100 means
// 1900 + year, two numbers mean a date in currentYear. Returns the proleptic Gregorian day number,
// or nothing when the text is not a valid date.
std::optional<std::int32_t> ReadDate(std::string_view text, std::string_view shortDateFormat,
                                     char separator, int currentYear) noexcept;

// The day number of a date in the proleptic Gregorian calendar (year 1 to 9999): 1 January of
// year 1 is day 1.
std::int32_t DayNumber(int year, int month, int day) noexcept;

// Writes a calendar date as two-digit month and day and four-digit year in the given order,
// joined by the separator, as the main window writes today's date ("06/15/2025").
std::string WriteDate(int year, int month, int day, DateOrder order, char separator);

// True when OrderOf(shortDateFormat) is year-month-day.
bool IsYearFirst(std::string_view shortDateFormat) noexcept;

// The text of 1 January of a year given as text (at most 4 characters are taken): "01", "01" and
// the year joined by separator, the year first when OrderOf(shortDateFormat) puts it first, else
// last. Written into buffer; the text returned views it. A model file's epoch is read from it.
struct FirstOfJanuaryBuffer {
    char Chars[16];
};
std::string_view FirstOfJanuaryText(std::string_view yearText, std::string_view shortDateFormat,
                                    char separator, FirstOfJanuaryBuffer& buffer) noexcept;

} // namespace norvane
