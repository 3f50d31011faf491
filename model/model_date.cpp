// model_date.cpp - the date a model is evaluated at: the exact instant for the full-degree
// engine, the calendar day in UTC for the library's tables.
#include "model_date.h"

#include "calendar.h"
#include "date_forms.h"
#include "date_text.h"
#include "date_year.h"
#include "decimal_year.h"
#include "text_trim.h"

#include <cmath>

namespace norvane::model {
namespace {

constexpr double kDaySeconds = 86400;

bool Digits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int Number(std::string_view digits) {
    int v = 0;
    for (char c : digits)
        v = v * 10 + (c - '0');
    return v;
}

// HH:MM, HH:MM:SS or HH:MM:SS.fff as seconds since 00:00.
std::optional<double> TimeOfDay(std::string_view s) {
    if (s.size() < 5 || s[2] != ':' || !Digits(s.substr(0, 2)) || !Digits(s.substr(3, 2)))
        return std::nullopt;
    const int hour = Number(s.substr(0, 2)), minute = Number(s.substr(3, 2));
    double second = 0;
    if (s.size() > 5) {
        if (s[5] != ':' || s.size() < 8 || !Digits(s.substr(6, 2)))
            return std::nullopt;
        second = Number(s.substr(6, 2));
        if (s.size() > 8) {
            if (s[8] != '.' || !Digits(s.substr(9)) || s.size() > 18)
                return std::nullopt;
            second += Number(s.substr(9)) / std::pow(10.0, static_cast<double>(s.size() - 9));
        }
    }
    if (hour > 23 || minute > 59 || second >= 60)
        return std::nullopt;
    return hour * 3600.0 + minute * 60.0 + second;
}

// Z, +HH:MM, +HHMM or +HH (either sign) as the seconds the local time is ahead of UTC.
std::optional<double> ZoneOffset(std::string_view s) {
    if (s == "Z" || s == "z")
        return 0.0;
    if (s.size() < 3 || (s[0] != '+' && s[0] != '-') || !Digits(s.substr(1, 2)))
        return std::nullopt;
    const int hours = Number(s.substr(1, 2));
    int minutes = 0;
    if (s.size() == 6 && s[3] == ':' && Digits(s.substr(4, 2)))
        minutes = Number(s.substr(4, 2));
    else if (s.size() == 5 && Digits(s.substr(3, 2)))
        minutes = Number(s.substr(3, 2));
    else if (s.size() != 3)
        return std::nullopt;
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return (s[0] == '-' ? -1.0 : 1.0) * (hours * 3600.0 + minutes * 60.0);
}

// The ISO date with a time of text (its first ten characters the date), as an instant in UTC.
std::optional<ModelDate> IsoInstant(std::string_view text, const RegionalSettings& settings,
                                    std::string& why) {
    const int year = Number(text.substr(0, 4)), month = Number(text.substr(5, 2)),
              day = Number(text.substr(8, 2));
    const auto fail = [&](const std::string& reason) -> std::optional<ModelDate> {
        why = "'" + std::string(text) + "' " + reason;
        return std::nullopt;
    };
    if (!fullmodel::IsCalendarDate(year, month, day))
        return fail("is not a date of the calendar");
    if (text[10] != 'T' && text[10] != 't' && text[10] != ' ')
        return fail("does not read as an ISO 8601 date and time (YYYY-MM-DDTHH:MM[:SS][zone])");
    std::string_view rest = text.substr(11);
    const std::size_t zoneAt = rest.find_first_of("Zz+-");
    const std::string_view time = rest.substr(0, zoneAt);
    const auto seconds = TimeOfDay(time);
    if (!seconds)
        return fail("holds the time '" + std::string(time) +
                    "', which does not read as HH:MM, HH:MM:SS or HH:MM:SS.fff (00:00 to 23:59)");
    double offset = 0;
    if (zoneAt != std::string_view::npos) {
        const std::string_view zone = rest.substr(zoneAt);
        const auto read = ZoneOffset(zone);
        if (!read)
            return fail("holds the time zone '" + std::string(zone) +
                        "', which does not read as Z, +HH:MM, +HHMM or +HH");
        offset = *read;
    }
    const double utc = *seconds - offset; // seconds from the given day's 00:00 UTC
    const double shift = std::floor(utc / kDaySeconds);
    const CivilDate date =
        DateOfDayNumber(DayNumber(year, month, day) + static_cast<std::int32_t>(shift));
    auto result =
        DateOfInstant(date.Year, date.Month, date.Day, utc - shift * kDaySeconds, settings);
    if (!result)
        return fail("lies outside the years 100 to 9999 in UTC");
    return result;
}

} // namespace

std::optional<ModelDate> DateOfInstant(int year, int month, int day, double secondsOfDay,
                                       const RegionalSettings& settings) {
    if (year < kFirstFullYear || !fullmodel::IsCalendarDate(year, month, day) ||
        !(secondsOfDay >= 0 && secondsOfDay <= kDaySeconds))
        return std::nullopt;
    const double yearDays = DayNumber(year + 1, 1, 1) - DayNumber(year, 1, 1);
    ModelDate date;
    date.DayText =
        WriteDate(year, month, day, OrderOf(settings.ShortDateFormat), settings.DateSeparator);
    date.Year = fullmodel::DecimalYear(year, month, day) + secondsOfDay / kDaySeconds / yearDays;
    return date;
}

std::optional<ModelDate> DateOfYear(double year, const RegionalSettings& settings) {
    if (!(year >= kFirstFullYear && year < 10000))
        return std::nullopt;
    const int whole = static_cast<int>(std::floor(year));
    const std::int32_t first = DayNumber(whole, 1, 1);
    const double yearDays = DayNumber(whole + 1, 1, 1) - first;
    const double days = (year - whole) * yearDays;
    const double dayIndex = std::min(std::floor(days), yearDays - 1);
    const CivilDate date = DateOfDayNumber(first + static_cast<std::int32_t>(dayIndex));
    ModelDate result;
    result.DayText = WriteDate(date.Year, date.Month, date.Day, OrderOf(settings.ShortDateFormat),
                               settings.DateSeparator);
    result.Year = year;
    return result;
}

std::optional<ModelDate> ReadModelDate(std::string_view text, const RegionalSettings& settings,
                                       int currentYear, std::string& why) {
    const std::string_view s = TrimSpaces(text);
    const bool isoStart = s.size() > 10 && s[4] == '-' && s[7] == '-' && Digits(s.substr(0, 4)) &&
                          Digits(s.substr(5, 2)) && Digits(s.substr(8, 2));
    if (isoStart) {
        if (Number(s.substr(0, 4)) < kFirstFullYear) {
            why = "'" + std::string(s) + "' names a year before " + std::to_string(kFirstFullYear);
            return std::nullopt;
        }
        return IsoInstant(s, settings, why);
    }
    const auto day =
        ToRegionalDate(text, OrderOf(settings.ShortDateFormat), settings.DateSeparator, &why);
    if (!day)
        return std::nullopt;
    ModelDate date;
    date.DayText = *day;
    // A text the calendar does not hold gets the year 0: the full-degree engine then answers as
    // the library answers a date it cannot read.
    date.Year = fullmodel::YearOfDateText(text, settings, currentYear).value_or(0);
    return date;
}

} // namespace norvane::model
