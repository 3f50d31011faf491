// date_year.cpp - a date text as the exact decimal year a full model is evaluated at.
#include "date_year.h"

#include "calendar.h"
#include "date_text.h"
#include "decimal_year.h"
#include "text_trim.h"

#include <charconv>

namespace norvane::fullmodel {
namespace {

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

int Whole(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

std::optional<double> YearOfDateText(std::string_view text, const RegionalSettings& settings,
                                     int currentYear) {
    text = TrimSpacesAndTabs(text);
    // A decimal year: four digits, a point and at least one digit.
    const auto point = text.find('.');
    if (point == 4 && AllDigits(text.substr(0, 4)) && AllDigits(text.substr(5))) {
        double year = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
        if (ec == std::errc() && end == text.data() + text.size() && year >= 1 && year < 10000)
            return year;
        return std::nullopt;
    }
    // An ISO date.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-' && AllDigits(text.substr(0, 4)) &&
        AllDigits(text.substr(5, 2)) && AllDigits(text.substr(8, 2))) {
        const int y = Whole(text.substr(0, 4)), m = Whole(text.substr(5, 2)),
                  d = Whole(text.substr(8, 2));
        if (!IsCalendarDate(y, m, d))
            return std::nullopt;
        return DecimalYear(y, m, d);
    }
    // A date in the regional order, read by the library's own rules.
    const auto day = ReadDate(text, settings.ShortDateFormat, settings.DateSeparator, currentYear);
    if (!day)
        return std::nullopt;
    const CivilDate date = DateOfDayNumber(*day);
    return DecimalYear(date.Year, date.Month, date.Day);
}

} // namespace norvane::fullmodel
