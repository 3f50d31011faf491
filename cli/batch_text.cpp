// batch_text.cpp - the batch's CSV result text appended to a line buffer the run keeps.
//
// One decimal from the exact value: a Real48 is S * 2^(b - 39) exactly (S its 40-bit significand,
// b = floor(log2 |v|)), so the tenths 10|v| = 10S * 2^-f, f = 39 - b, split into a whole part and
// a remainder below 2^f in 64-bit integers. Rounding |v| to 15 significant digits first moves
// 10|v| by at most half a unit of that 15th digit, 0.5 * 10^(X - 13) tenths for |v| < 10^(X + 1);
// unless the remainder lies that close to one half, the tenths round the same either way, half
// away from zero. Values that do lie that close go through FormatFloat itself; among Real48s
// these are the exact ties only, since a tie (2k + 1) / 20 that is not one lies at least a
// twentieth of a last place from every Real48, beyond the 15 digits' reach.
#include "batch_text.h"

#include "decimal_digits.h"
#include "format_float.h"
#include "output.h"
#include "real48.h"
#include "result_text.h"

#include <cstdint>
#include <cstring>

namespace norvane::calc {
namespace {

__extension__ typedef unsigned __int128 U128;

// 10^0 .. 10^14.
constexpr std::uint64_t kPowersOfTen[15] = {
    1,           10,           100,           1000,           10000,
    100000,      1000000,      10000000,      100000000,      1000000000,
    10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};

// The rounded tenths of |r| for 2^-7 <= |r| < 2^33; false when r lies within the 15 digits'
// reach of a tie between tenths, or outside that range.
bool RoundedTenths(const Real48& r, std::uint64_t& tenths) noexcept {
    std::uint32_t low;  // exponent byte, fraction bytes 1..3
    std::uint16_t high; // fraction bytes 4 and 5, with the sign in bit 15
    std::memcpy(&low, r.Bytes, 4);
    std::memcpy(&high, r.Bytes + 4, 2);
    const int b = static_cast<int>(low & 0xFF) - 129;
    if (b < -7 || b > 32)
        return false;
    const std::uint64_t significand =
        (std::uint64_t{1} << 39) | (std::uint64_t{high & 0x7FFFu} << 24) | (low >> 8);
    const int f = 39 - b; // 7 .. 46
    const std::uint64_t scaled = significand * 10;
    const std::uint64_t one = std::uint64_t{1} << f;
    const std::uint64_t rest = scaled & (one - 1);
    // X <= upper: |v| < 2^(b + 1) = 10^((b + 1) log10 2), the factor taken a hair low as
    // 1233 / 4096 and one added for that; the window is then 0.5 * 10^(upper - 13) tenths,
    // upper - 13 from -14 to -2.
    const int upper = (((b + 1) * 1233) >> 12) + 1;
    const int s = 13 - upper;
    // |rest / 2^f - 1/2| > 0.5 * 10^-s  <=>  |2 rest - 2^f| * 10^s > 2^f.
    const std::uint64_t twice = rest * 2;
    const std::uint64_t distance = twice > one ? twice - one : one - twice;
    if (!(static_cast<U128>(distance) * kPowersOfTen[s] > one))
        return false;
    tenths = (scaled >> f) + (twice > one ? 1 : 0);
    return true;
}

// "00" .. "99".
struct TwoDigits {
    char Pairs[200];
    constexpr TwoDigits() : Pairs() {
        for (int i = 0; i < 100; ++i) {
            Pairs[2 * i] = static_cast<char>('0' + i / 10);
            Pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr TwoDigits kTwoDigits;

} // namespace

void AppendOneDecimal(std::string& out, const Real48& value) {
    std::uint64_t tenths = 0;
    if (!RoundedTenths(value, tenths)) {
        out += FormatFloat(kComponentPattern, Widen(value), '.');
        return;
    }
    char text[24];
    char* const end = text + sizeof text;
    char* p = end;
    *--p = static_cast<char>('0' + tenths % 10);
    *--p = '.';
    std::uint64_t whole = tenths / 10;
    while (whole >= 100) {
        p -= 2;
        std::memcpy(p, kTwoDigits.Pairs + 2 * (whole % 100), 2);
        whole /= 100;
    }
    if (whole >= 10) {
        p -= 2;
        std::memcpy(p, kTwoDigits.Pairs + 2 * whole, 2);
    } else {
        *--p = static_cast<char>('0' + whole);
    }
    if ((value.Bytes[5] & 0x80) != 0 && tenths != 0)
        *--p = '-';
    out.append(p, end);
}

void AppendCsvSuccess(std::string& out, const TFieldResult& r, bool precise) {
    out += '0';
    for (const RecordEntry& e : kRecordEntries) {
        out += ',';
        if (precise) {
            // Every Real48 is a double too, whose text is the same.
            char text[kPreciseTextMax];
            out.append(text, WritePreciseText(text, static_cast<double>(Widen(r.*(e.Field)))));
        } else {
            AppendOneDecimal(out, r.*(e.Field));
        }
    }
}

void AppendCsvFailure(std::string& out, std::string_view status) {
    out += status;
    out += ",,,,,,,";
}

} // namespace norvane::calc
