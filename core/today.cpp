// today.cpp - today's date of the system clock, as the fields and the files write it.
#include "today.h"

#include <ctime>

namespace norvane {

std::string TodayText(DateOrder order, char separator) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return WriteDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, order, separator);
}

std::string TodayIsoUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

} // namespace norvane
