// fuzz_date_text.cpp - libFuzzer target: the date reader on arbitrary 11-byte date arguments.
//
// Input: byte 0 picks a short date format with its separator, bytes 1-2 the current year, then
// up to 11 bytes of date argument, read up to its first zero byte as the library does. A date
// that reads must lie in years 1 to 9999 and must read back to the same day number when it is
// written again in the same order.
#include "date_text.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct Format {
    const char* ShortDate;
    char Separator;
    bool RoundTrip; // the separator is an ordinary mark, so the rewritten text must read back
};

constexpr Format kFormats[] = {
    {"m/d/yy", '/', true},   {"M/d/yyyy", '/', true}, {"dd.MM.yy", '.', true},
    {"d/M/yyyy", '/', true}, {"yy/MM/dd", '/', true}, {"yyyy-MM-dd", '-', true},
    {"MM/yy", '/', true},    {"", '/', true},         {"D/M/Y", '-', true},
    {"d m y", ' ', false},   {"m/d/y", '1', false},   {"dddd d MMMM yy", '/', true},
};

using namespace std::chrono;

// The day number of 1 January 2000 fixes the origin of the reader's day numbers.
std::int32_t Origin() {
    static const std::int32_t origin = [] {
        const auto v = norvane::ReadDate("01/01/2000", "m/d/yy", '/', 2000);
        if (!v)
            std::abort();
        return *v;
    }();
    return origin;
}

void WriteBack(char* out, std::size_t size, const year_month_day& ymd, const Format& f) {
    const int y = static_cast<int>(ymd.year());
    const unsigned m = static_cast<unsigned>(ymd.month());
    const unsigned d = static_cast<unsigned>(ymd.day());
    const char s = f.Separator;
    char first = 'm';
    for (const char* p = f.ShortDate; *p; ++p) {
        const char c = static_cast<char>(*p | 0x20);
        if (c == 'd' || c == 'm' || c == 'y') {
            first = c;
            break;
        }
    }
    if (first == 'd')
        std::snprintf(out, size, "%02u%c%02u%c%04d", d, s, m, s, y);
    else if (first == 'y')
        std::snprintf(out, size, "%04d%c%02u%c%02u", y, s, m, s, d);
    else
        std::snprintf(out, size, "%02u%c%02u%c%04d", m, s, d, s, y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const Format& f = kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])];
    const int currentYear = 1 + (data[1] | (data[2] << 8)) % 9999;
    char arg[11] = {};
    const std::size_t n = size - 3 < sizeof arg ? size - 3 : sizeof arg;
    std::memcpy(arg, data + 3, n);
    const std::string_view text(arg, strnlen(arg, sizeof arg));

    const auto day = norvane::ReadDate(text, f.ShortDate, f.Separator, currentYear);
    if (!day)
        return 0;
    const year_month_day ymd{sys_days{year{2000} / January / 1} + days{*day - Origin()}};
    const int y = static_cast<int>(ymd.year());
    if (!ymd.ok() || y < 1 || y > 9999) {
        std::fprintf(stderr, "date '%.*s' read as day %d, outside years 1-9999\n",
                     static_cast<int>(text.size()), text.data(), *day);
        std::abort();
    }
    if (f.RoundTrip && y >= 100) {
        char again[16];
        WriteBack(again, sizeof again, ymd, f);
        const auto back = norvane::ReadDate(again, f.ShortDate, f.Separator, currentYear);
        if (!back || *back != *day) {
            std::fprintf(stderr, "date '%.*s' read as day %d; written back as '%s' it reads %s\n",
                         static_cast<int>(text.size()), text.data(), *day, again,
                         back ? "another day" : "not at all");
            std::abort();
        }
    }
    return 0;
}
