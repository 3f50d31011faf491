// format_float.cpp - writing a real by a number pattern such as "##0.0", "######0.0" or "000.000".
#include "format_float.h"

#include "decimal_digits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace norvane {
namespace {

constexpr int kSignificantDigits = 15;

using Pattern = NumberPattern;

std::string ByDigits(const Pattern& p, long double value, char decimalSeparator);

Pattern ReadPattern(std::string_view pattern) {
    return ReadNumberPattern(pattern);
}

// The magnitude as 15 decimal digits d1..d15 and the count of digits before the point, so that
// |value| = 0.d1d2...d15 * 10^pointPos.
struct Decimal {
    std::string Digits;
    int PointPos = 0;
};

Decimal ToDecimal(long double magnitude) {
    Decimal d;
    if (magnitude == 0) {
        d.Digits.assign(kSignificantDigits, '0');
        return d;
    }
    const DecimalDigits digits = ToDecimalDigits(magnitude, kSignificantDigits);
    d.Digits.assign(digits.Digits, kSignificantDigits);
    d.PointPos = digits.Exponent + 1;
    return d;
}

// The text of a double of at most 15 integer digits once scaled by 10^MaxDecimals, straight from
// its binary value: N = |value| * 10^decimals exactly in 128-bit integers, rounded half away
// from zero. That is the rounding of its 15 significant digits too unless N's fraction lies
// within half a unit of the 15th digit of a half, where the 15 digits could fall on the other
// side of it: those, and everything outside these bounds, return false for the digits' path.
// Writes at text (room for 64 characters) and returns the end, or null for the digits' path.
char* WriteScaledDouble(const Pattern& p, double v, char decimalSeparator, char* text);

char* WriteScaled(const Pattern& p, long double value, char decimalSeparator, char* text) {
    const auto v = static_cast<double>(value);
    if (static_cast<long double>(v) != value)
        return nullptr;
    return WriteScaledDouble(p, v, decimalSeparator, text);
}

char* WriteScaledDouble(const Pattern& p, double v, char decimalSeparator, char* text) {
    static constexpr unsigned long long kPowers[] = {1,      10,      100,      1000,     10000,
                                                     100000, 1000000, 10000000, 100000000};
    static constexpr unsigned long long kTens[] = {
        1,           10,           100,           1000,           10000,
        100000,      1000000,      10000000,      100000000,      1000000000,
        10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};
    if (p.MaxDecimals > 8 || p.MinIntegerDigits < 1 || p.MinIntegerDigits > 20)
        return nullptr;
    const double magnitude = std::fabs(v);
    // The fraction's bits: within 76, so that the comparison below fits 128 bits.
    if (!(magnitude >= 0x1p-24 && magnitude < 1e15))
        return nullptr;
    // magnitude = mantissa / 2^shift, from its bits (a normal double here).
    const auto bits = std::bit_cast<unsigned long long>(magnitude);
    const unsigned long long mantissa = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);
    __extension__ typedef unsigned __int128 U;
    const U scaled = U{mantissa} * kPowers[p.MaxDecimals];
    U whole = scaled, rest = 0, one = 1;
    if (shift > 0) {
        if (shift > 76)
            return nullptr;
        one = U{1} << shift;
        whole = scaled >> shift;
        rest = scaled & (one - 1);
    } else {
        whole = scaled << -shift;
    }
    if (whole == 0 || whole >= U{1000000000000000})
        return nullptr;
    const auto whole64 = static_cast<unsigned long long>(whole);
    int count = 1;
    while (count < 15 && whole64 >= kTens[count])
        ++count;
    // |2 rest - one| * 10^(15 - count) must exceed one: the fraction is farther from a half than
    // the 15 digits' rounding can move it.
    const U twice = 2 * rest;
    const U distance = twice > one ? twice - one : one - twice;
    if (!(distance * kTens[15 - count] > one))
        return nullptr;
    // The rounded value's digits, least significant first.
    char digits[24];
    count = 0;
    unsigned long long w = whole64 + (twice > one ? 1 : 0);
    for (; w >= 100; w /= 100) { // two digits a step: half the chain of divisions
        const auto pair = static_cast<int>(w % 100);
        digits[count++] = static_cast<char>('0' + pair % 10);
        digits[count++] = static_cast<char>('0' + pair / 10);
    }
    for (; w != 0; w /= 10)
        digits[count++] = static_cast<char>('0' + static_cast<int>(w % 10));
    const int decimals = p.MaxDecimals;
    int lowest = 0; // trailing zeros the pattern lets go
    while (decimals - lowest > p.MinDecimals && lowest < count && digits[lowest] == '0')
        ++lowest;
    int n = 0;
    if (v < 0)
        text[n++] = '-';
    const int integerDigits = count > decimals ? count - decimals : 0;
    for (int k = integerDigits; k < p.MinIntegerDigits; ++k)
        text[n++] = '0';
    for (int k = count - 1; k >= decimals; --k)
        text[n++] = digits[k];
    if (decimals > lowest) {
        text[n++] = decimalSeparator;
        for (int k = decimals - 1; k >= lowest; --k)
            text[n++] = k < count ? digits[k] : '0';
    }
    return text + n;
}

} // namespace

std::string FormatFloat(std::string_view pattern, long double value, char decimalSeparator) {
    if (std::isfinite(value)) {
        char text[64];
        if (const char* end = WriteScaled(ReadPattern(pattern), value, decimalSeparator, text))
            return std::string(static_cast<const char*>(text), end);
    }
    return FormatFloatByDigits(pattern, value, decimalSeparator);
}

void AppendFormatted(std::string& out, std::string_view pattern, long double value,
                     char decimalSeparator) {
    AppendFormatted(out, ReadPattern(pattern), value, decimalSeparator);
}

void AppendFormatted(std::string& out, const NumberPattern& pattern, double value,
                     char decimalSeparator) {
    if (std::isfinite(value)) {
        char text[64];
        if (const char* end = WriteScaledDouble(pattern, value, decimalSeparator, text)) {
            out.append(static_cast<const char*>(text), end);
            return;
        }
    }
    out += ByDigits(pattern, value, decimalSeparator);
}

void AppendFormatted(std::string& out, const NumberPattern& pattern, long double value,
                     char decimalSeparator) {
    const auto v = static_cast<double>(value);
    if (static_cast<long double>(v) == value)
        return AppendFormatted(out, pattern, v, decimalSeparator);
    out += ByDigits(pattern, value, decimalSeparator);
}

std::string FormatFloatByDigits(std::string_view pattern, long double value,
                                char decimalSeparator) {
    return ByDigits(ReadPattern(pattern), value, decimalSeparator);
}

namespace {

std::string ByDigits(const Pattern& p, long double value, char decimalSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    Decimal d = ToDecimal(std::fabs(value));

    // Keep the digits down to the pattern's last decimal, rounding half away from zero.
    const int keep = d.PointPos + p.MaxDecimals;
    std::string digits;
    if (keep >= 0) {
        const bool roundUp = keep < kSignificantDigits && d.Digits[keep] >= '5';
        digits = d.Digits.substr(0, std::min(keep, kSignificantDigits));
        digits.resize(keep, '0');
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i--] = '0';
            }
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++d.PointPos;
            }
        }
    } else {
        digits.assign(p.MaxDecimals, '0');
        d.PointPos = 0;
    }
    if (d.PointPos < 0) {
        digits.insert(0, -d.PointPos, '0');
        d.PointPos = 0;
    }

    std::string integer = digits.substr(0, d.PointPos);
    std::string decimals = digits.substr(d.PointPos);
    const auto firstSignificant = integer.find_first_not_of('0');
    integer.erase(0, std::min(firstSignificant, integer.size()));
    if (static_cast<int>(integer.size()) < p.MinIntegerDigits) {
        integer.insert(0, p.MinIntegerDigits - integer.size(), '0');
    }
    while (static_cast<int>(decimals.size()) > p.MinDecimals && decimals.back() == '0') {
        decimals.pop_back();
    }

    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (value < 0 && !isZero) {
        out.push_back('-');
    }
    out += integer;
    if (!decimals.empty()) {
        out.push_back(decimalSeparator);
        out += decimals;
    }
    return out;
}

} // namespace

std::string FormatListed(std::string_view pattern, long double value, char decimalSeparator) {
    if (!(std::fabs(value) >= kLargestPlainListed) || std::isinf(value))
        return FormatFloat(pattern, value, decimalSeparator);
    char text[64];
    std::snprintf(text, sizeof text, "%.6LE", value);
    std::string out = text;
    std::replace(out.begin(), out.end(), '.', decimalSeparator);
    return out;
}

} // namespace norvane
