// calendar.h - calendar dates from day numbers and from decimal years.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace norvane {

struct CivilDate {
    int Year, Month, Day;
};

// The first and last day numbers the date reader accepts: 1 January 1 and 31 December 9999.
inline constexpr std::int32_t kFirstDay = 1;
inline constexpr std::int32_t kLastDay = 3652059;

// The date of a day number in the proleptic Gregorian calendar (1 January of year 1 is day 1).
CivilDate DateOfDayNumber(std::int32_t dayNumber) noexcept;

// Reads a decimal year as the field model tables give them ("2022.5", "2020.0"): four digits, a
// point and at least one digit, blanks around them allowed. The result is the calendar day that
// contains that instant, the fraction counting the year's own 365 or 366 days: 2022.5 is 2 July
// 2022, 2020.0 is 1 January 2020. Nothing for any other text.
std::optional<CivilDate> ReadDecimalYear(std::string_view text) noexcept;

} // namespace norvane
