// date_arg.cpp - the dates of the command line: today, the current year, and the ISO dates and
// decimal years rewritten in the regional order.
#include "date_arg.h"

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

} // namespace

std::string TodayText(DateOrder order, char separator) {
    const std::tm t = LocalNow();
    return WriteDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, order, separator);
}

int CurrentYear() {
    return LocalNow().tm_year + 1900;
}

} // namespace norvane::calc
