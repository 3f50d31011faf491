// date_arg.cpp - the date text handed to the library: ISO dates rewritten in the regional order.
#include "date_arg.h"

#include "number_text.h"
#include "text_trim.h"

#include <cstdio>
#include <ctime>

namespace norvane::calc {
namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int Number(std::string_view digits) {
    int v = 0;
    for (char c : digits)
        v = v * 10 + (c - '0');
    return v;
}

} // namespace

std::string ToRegionalDate(std::string_view text, DateOrder order, char separator) {
    const std::string_view s = TrimSpaces(text);
    const bool iso = s.size() == 10 && s[4] == '-' && s[7] == '-' && IsDigit(s[0]) &&
                     IsDigit(s[1]) && IsDigit(s[2]) && IsDigit(s[3]) && IsDigit(s[5]) &&
                     IsDigit(s[6]) && IsDigit(s[8]) && IsDigit(s[9]);
    if (!iso) {
        if (const auto d = ReadDecimalYear(s))
            return WriteDate(d->Year, d->Month, d->Day, order, separator);
        return std::string(text);
    }
    return WriteDate(Number(s.substr(0, 4)), Number(s.substr(5, 2)), Number(s.substr(8, 2)), order,
                     separator);
}

std::string TodayText(DateOrder order, char separator) {
    const std::tm t = LocalNow();
    return WriteDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, order, separator);
}

int CurrentYear() {
    return LocalNow().tm_year + 1900;
}

} // namespace norvane::calc
