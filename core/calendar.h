// calendar.h - calendar dates from day numbers.
#pragma once

#include <cstdint>

namespace norvane {

struct CivilDate {
    int Year, Month, Day;
};

// The first and last day numbers the date reader accepts: 1 January 1 and 31 December 9999.
inline constexpr std::int32_t kFirstDay = 1;
inline constexpr std::int32_t kLastDay = 3652059;

// The date of a day number in the proleptic Gregorian calendar (1 January of year 1 is day 1).
CivilDate DateOfDayNumber(std::int32_t dayNumber) noexcept;

} // namespace norvane
