// date_forms.cpp - the date forms a command line takes beside the regional short date, ISO
// YYYY-MM-DD and decimal years, rewritten in the regional order for the library.
#include "date_forms.h"

#include "number_text.h"
#include "text_trim.h"

namespace norvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int Number(std::string_view digits) {
    int v = 0;
    for (char c : digits)
        v = v * 10 + (c - '0');
    return v;
}

bool IsIsoDate(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != 4 && i != 7 && !IsDigit(s[i]))
            return false;
    return true;
}

// Four digits, a point and at least one digit, as ReadDecimalYear takes them (also for the
// year 0, which it does not read).
bool IsDecimalYear(std::string_view s) {
    if (s.size() < 6 || s[4] != '.')
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != 4 && !IsDigit(s[i]))
            return false;
    return true;
}

} // namespace

std::optional<std::string> ToRegionalDate(std::string_view text, DateOrder order, char separator,
                                          std::string* error) {
    const std::string_view s = TrimSpaces(text);
    const bool iso = IsIsoDate(s);
    if (!iso && !IsDecimalYear(s))
        return std::string(text);
    const int year = Number(s.substr(0, 4));
    if (year < kFirstFullYear) {
        if (error != nullptr)
            *error = "'" + std::string(s) + "' names the year " + std::to_string(year) +
                     ": a year before " + std::to_string(kFirstFullYear) +
                     " cannot be given (the library would read it as " +
                     std::to_string(1900 + year) + ")";
        return std::nullopt;
    }
    if (iso)
        return WriteDate(year, Number(s.substr(5, 2)), Number(s.substr(8, 2)), order, separator);
    const auto d = ReadDecimalYear(s);
    return WriteDate(d->Year, d->Month, d->Day, order, separator);
}

} // namespace norvane
