// model_date.h - the date a model is evaluated at: the exact instant for the full-degree
// engine, the calendar day in UTC for the library's tables.
#pragma once

#include "regional.h"

#include <optional>
#include <string>
#include <string_view>

namespace norvane::model {

// One date as both engines take it. The full-degree engine evaluates the instant Year (a decimal
// year: year + the time since 1 January 00:00 UTC / the length of that year); the tables take
// DayText, the day as the library reads it (in its regional order, written by WriteDate, or a
// regional text as it was given, which the library reads by its own rules). Year is 0 where the
// text names no day of the calendar (a text the library answers with status '3'): the
// full-degree engine answers such a date with '3' too.
struct ModelDate {
    std::string DayText;
    double Year = 0;
};

// Reads a date text: ISO 8601 YYYY-MM-DD, optionally with a time ("T" or one space, then HH:MM,
// HH:MM:SS or HH:MM:SS.fff) and a zone ("Z", +HH:MM, +HHMM or +HH, either sign; no zone: UTC);
// a decimal year such as 2022.5 (the tables take the day that holds the instant); or a date in
// the regional short date order (00:00 of that day; DayText as given, for the library). The day
// is the UTC calendar day of the instant. Nothing, with the reason in why, when the text holds
// an ISO date whose time or zone does not read, or names a year below 100 (which the library
// would read as one of the 1900s), or no date at all.
std::optional<ModelDate> ReadModelDate(std::string_view text, const RegionalSettings& settings,
                                       int currentYear, std::string& why);

// The date of an instant given as a decimal year (for callers that count in them, such as
// Python's datetime64 or a series' steps): DayText the UTC day holding it. Nothing outside the
// years 100 to 9999.
std::optional<ModelDate> DateOfYear(double year, const RegionalSettings& settings);

// The date of an instant in UTC: the calendar day and the seconds since its 00:00 (0 to
// 86400). Nothing when the day is no date of the years 100 to 9999.
std::optional<ModelDate> DateOfInstant(int year, int month, int day, double secondsOfDay,
                                       const RegionalSettings& settings);

} // namespace norvane::model
