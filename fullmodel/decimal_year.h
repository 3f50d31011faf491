// decimal_year.h - calendar dates as the exact decimal years the coefficient files count in.
#pragma once

namespace norvane::fullmodel {

// The instant 00:00 of the day as a decimal year: year + (days since 1 January) / (days in the
// year, 365 or 366, Gregorian). 2025-07-02 is 2025 + 182/365. No rounding to a day is involved
// the other way: a decimal year is used as it is given.
double DecimalYear(int year, int month, int day);

// True when year/month/day is a date of the Gregorian calendar (year 1 to 9999).
bool IsCalendarDate(int year, int month, int day);

} // namespace norvane::fullmodel
