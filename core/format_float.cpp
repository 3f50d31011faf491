// format_float.cpp - writing a real by a number pattern such as "##0.0", "######0.0" or "000.000".
#include "format_float.h"

#include "decimal_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace norvane {
namespace {

constexpr int kSignificantDigits = 15;

struct Pattern {
    int MinIntegerDigits = 0;
    int MinDecimals = 0;
    int MaxDecimals = 0;
};

Pattern ReadPattern(std::string_view pattern) {
    Pattern p;
    bool afterPoint = false;
    for (char c : pattern) {
        if (c == '.') {
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            if (!afterPoint) {
                p.MinIntegerDigits += (c == '0');
            } else {
                ++p.MaxDecimals;
                if (c == '0') {
                    p.MinDecimals = p.MaxDecimals;
                }
            }
        }
    }
    return p;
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

} // namespace

std::string FormatFloat(std::string_view pattern, long double value, char decimalSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    const Pattern p = ReadPattern(pattern);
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
