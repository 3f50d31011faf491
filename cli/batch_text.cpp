// batch_text.cpp - the batch's CSV result text appended to a line buffer the run keeps.
//
// One decimal from the exact value: |v| = M * 2^-f exactly (M the 64-bit significand of the
// extended format), so the tenths 10|v| = 10M * 2^-f split into a whole part and a remainder
// below 2^f in 128-bit integers. Rounding |v| to 15 significant digits first moves 10|v| by at
// most half a unit of that 15th digit, 0.5 * 10^(X - 13) tenths for |v| < 10^(X + 1); unless the
// remainder lies that close to one half, the tenths round the same either way, half away from
// zero. The few values that do lie that close go through FormatFloat itself.
#include "batch_text.h"

#include "format_float.h"
#include "output.h"
#include "real48.h"
#include "result_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace norvane::calc {
namespace {

__extension__ typedef unsigned __int128 U128;

// 10^0 .. 10^15.
constexpr std::uint64_t kPowersOfTen[16] = {1,
                                            10,
                                            100,
                                            1000,
                                            10000,
                                            100000,
                                            1000000,
                                            10000000,
                                            100000000,
                                            1000000000,
                                            10000000000,
                                            100000000000,
                                            1000000000000,
                                            10000000000000,
                                            100000000000000,
                                            1000000000000000};

// The rounded tenths of |value| for 0.01 <= |value| < 10^10; false when the value lies within
// the 15 digits' reach of a tie between tenths, or outside that range.
bool RoundedTenths(long double magnitude, std::uint64_t& tenths) noexcept {
    if (!(magnitude >= 0.01L && magnitude < 1e10L))
        return false;
    std::uint64_t significand;
    std::uint16_t exponentBits;
    std::memcpy(&significand, &magnitude, 8);
    std::memcpy(&exponentBits, reinterpret_cast<const unsigned char*>(&magnitude) + 8, 2);
    // |v| = significand * 2^(b - 63), b = floor(log2 |v|), from -7 to 33 here.
    const int b = (exponentBits & 0x7FFF) - 16383;
    const int f = 63 - b; // 30 .. 70
    const U128 scaled = static_cast<U128>(significand) * 10;
    const U128 one = static_cast<U128>(1) << f;
    const U128 whole = scaled >> f;
    const U128 rest = scaled & (one - 1);
    // X <= upper: |v| < 2^(b + 1) = 10^((b + 1) log10 2), the factor taken a hair low as
    // 1233 / 4096 and one added for that; the window is then 0.5 * 10^(upper - 13) tenths,
    // upper - 13 from -14 to -2.
    const int upper = (((b + 1) * 1233) >> 12) + 1;
    const int s = 13 - upper;
    // |rest / 2^f - 1/2| > 0.5 * 10^-s  <=>  |2 rest - 2^f| * 10^s > 2^f.
    const U128 twice = rest * 2;
    const U128 distance = twice > one ? twice - one : one - twice;
    if (!(distance * kPowersOfTen[s] > one))
        return false;
    tenths = static_cast<std::uint64_t>(whole) + (twice > one ? 1 : 0);
    return true;
}

} // namespace

void AppendOneDecimal(std::string& out, long double value) {
    std::uint64_t tenths = 0;
    if (!RoundedTenths(std::fabs(value), tenths)) {
        out += FormatFloat(kComponentPattern, value, '.');
        return;
    }
    char text[24];
    char* end = text + sizeof text;
    char* p = end;
    *--p = static_cast<char>('0' + tenths % 10);
    *--p = '.';
    std::uint64_t whole = tenths / 10;
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (value < 0 && tenths != 0)
        *--p = '-';
    out.append(p, end);
}

void AppendCsvSuccess(std::string& out, const TFieldResult& r, bool precise) {
    out += '0';
    for (const RecordEntry& e : kRecordEntries) {
        const long double v = Widen(r.*(e.Field));
        out += ',';
        if (precise)
            out += PreciseText(v);
        else
            AppendOneDecimal(out, v);
    }
}

void AppendCsvFailure(std::string& out, std::string_view status) {
    out += status;
    out += ",,,,,,,";
}

} // namespace norvane::calc
