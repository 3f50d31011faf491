// full_dates.cpp - dates as the decimal years a full-degree model takes: exact, no calendar day.
#include "full_dates.h"

#include "calendar.h"
#include "date_arg.h"
#include "date_text.h"
#include "decimal_year.h"
#include "number_text.h"
#include "text_trim.h"

#include <charconv>
#include <string>

namespace norvane::python {

std::optional<double> FullModelYear(std::string_view text, const RegionalSettings& settings,
                                    int currentYear) {
    const std::string_view trimmed = TrimSpacesAndTabs(text);
    if (ReadDecimalYear(trimmed)) {
        double year = 0;
        const auto [end, ec] =
            std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), year);
        if (ec == std::errc() && end == trimmed.data() + trimmed.size())
            return year;
        return std::nullopt;
    }
    const std::string regional =
        calc::ToRegionalDate(trimmed, OrderOf(settings.ShortDateFormat), settings.DateSeparator);
    const auto day =
        ReadDate(regional, settings.ShortDateFormat, settings.DateSeparator, currentYear);
    if (!day)
        return std::nullopt;
    const CivilDate d = DateOfDayNumber(*day);
    return fullmodel::DecimalYear(d.Year, d.Month, d.Day);
}

std::optional<double> FullModelYearOfDay(std::int64_t daysSince1970) {
    static const std::int64_t kEpoch = DayNumber(1970, 1, 1);
    if (daysSince1970 < kFirstDay - kEpoch || daysSince1970 > kLastDay - kEpoch)
        return std::nullopt;
    const CivilDate d = DateOfDayNumber(static_cast<std::int32_t>(daysSince1970 + kEpoch));
    return fullmodel::DecimalYear(d.Year, d.Month, d.Day);
}

} // namespace norvane::python
