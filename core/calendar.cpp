// calendar.cpp - calendar dates from day numbers and from decimal years.
#include "calendar.h"

#include "date_text.h"

namespace norvane {

CivilDate DateOfDayNumber(std::int32_t dayNumber) noexcept {
    // Days from 1 March of year 0, split into 400-year eras of 146097 days.
    const std::int64_t z = static_cast<std::int64_t>(dayNumber) + 305;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153; // 0 is March
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::optional<CivilDate> ReadDecimalYear(std::string_view text) noexcept {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() < 6 || text[4] != '.')
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 4 && !digit(text[i]))
            return std::nullopt;
    const int year =
        (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    if (year < 1)
        return std::nullopt;
    const std::int32_t first = DayNumber(year, 1, 1);
    const std::int64_t length = DayNumber(year + 1, 1, 1) - first;
    // The whole days in length x 0.ddd..., exactly: long multiplication from the last digit,
    // keeping only what carries into the integer part.
    std::int64_t carry = 0;
    for (std::size_t i = text.size(); i-- > 5;)
        carry = ((text[i] - '0') * length + carry) / 10;
    return DateOfDayNumber(static_cast<std::int32_t>(first + carry));
}

} // namespace norvane
