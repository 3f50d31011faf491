// decimal_digits.cpp - the leading significant decimal digits of a real, rounded as printf rounds
// them, by integer arithmetic; and the "%.14Lg" text built from them.
//
// |v| = M * 2^e exactly (M the 64-bit significand of the extended format, its trailing zero bits
// moved into e). For the count N and the decimal exponent d of |v|, q = floor(|v| * 10^(N-1-d))
// is an N-digit integer, and the remainder of that floor, compared with one half, decides the
// rounding (half to even, as the C library rounds in the default rounding mode). Both come out of
// one multiplication or division in unsigned 128-bit integers whenever the operands fit, which
// they do for every magnitude from about 10^-12 to 10^19 and beyond for shorter significands;
// outside that, snprintf writes the digits.
#include "decimal_digits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace norvane {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended long double");

__extension__ typedef unsigned __int128 U128;

constexpr U128 PowerOfTen(int k) {
    U128 p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

struct PowersOfTen {
    U128 Value[39];
    int Bits[39]; // bit length of each
    constexpr PowersOfTen() : Value(), Bits() {
        for (int k = 0; k <= 38; ++k) {
            Value[k] = PowerOfTen(k);
            int b = 0;
            for (U128 v = Value[k]; v != 0; v >>= 1)
                ++b;
            Bits[k] = b;
        }
    }
};

constexpr PowersOfTen kTen;

int BitLength(U128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    if (high != 0)
        return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// q = floor(M * 2^e * 10^t) and the remainder against one half (-1 below, 0 equal, 1 above);
// false when the operands do not fit 128 bits.
bool Scale(std::uint64_t m, int e, int t, U128& q, int& half) {
    const int mBits = 64 - std::countl_zero(m);
    if (t >= 0) {
        if (t > 38 || mBits + kTen.Bits[t] > 128)
            return false;
        const U128 n = static_cast<U128>(m) * kTen.Value[t];
        if (e >= 0) {
            if (BitLength(n) + e > 128)
                return false;
            q = n << e;
            half = -1;
            return true;
        }
        const int f = -e;
        if (f > 127)
            return false;
        q = n >> f;
        const U128 rest = n & ((static_cast<U128>(1) << f) - 1);
        const U128 halfway = static_cast<U128>(1) << (f - 1);
        half = rest < halfway ? -1 : rest == halfway ? 0 : 1;
        return true;
    }
    const int s = -t;
    if (s > 38)
        return false;
    U128 n, divisor;
    if (e >= 0) {
        if (mBits + e > 127)
            return false;
        n = static_cast<U128>(m) << e;
        divisor = kTen.Value[s];
    } else {
        if (kTen.Bits[s] - e > 127)
            return false;
        n = m;
        divisor = kTen.Value[s] << -e;
    }
    q = n / divisor;
    const U128 twice = (n % divisor) * 2; // fits: the divisor is below 2^127
    half = twice < divisor ? -1 : twice == divisor ? 0 : 1;
    return true;
}

// The digits by snprintf, for what the integers cannot hold.
DecimalDigits ByPrintf(long double magnitude, int count, bool negative) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, magnitude);
    DecimalDigits d;
    d.Negative = negative;
    for (const char* p = buffer; *p != 'e' && d.Count < count; ++p)
        if (*p != '.')
            d.Digits[d.Count++] = *p;
    d.Exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    return d;
}

} // namespace

DecimalDigits ToDecimalDigits(long double v, int count) noexcept {
    const bool negative = std::signbit(v);
    const long double magnitude = std::fabs(v);
    DecimalDigits d;
    d.Negative = negative;
    if (magnitude == 0) {
        d.Count = count;
        std::memset(d.Digits, '0', count);
        return d;
    }
    std::uint64_t significand;
    std::uint16_t exponentBits;
    std::memcpy(&significand, &magnitude, 8);
    std::memcpy(&exponentBits, reinterpret_cast<const unsigned char*>(&magnitude) + 8, 2);
    const int biased = exponentBits & 0x7FFF;
    if (biased == 0 || biased == 0x7FFF || !(significand >> 63))
        return ByPrintf(magnitude, count, negative);
    int e = biased - 16383 - 63;
    const int zeros = std::countr_zero(significand);
    const std::uint64_t m = significand >> zeros;
    e += zeros;
    // floor(log2 |v|) * log10(2), the constant a hair below log10(2), gives the decimal exponent
    // d or d - 1 (or d + 1 within 10^-6 of a power of ten below 1, which the check below hands
    // to snprintf).
    const std::int64_t log2 = e + 63 - std::countl_zero(m);
    int exponent = static_cast<int>((log2 * 1292913986) >> 32);
    const U128 low = kTen.Value[count - 1], high = kTen.Value[count];
    U128 q = 0;
    int half = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!Scale(m, e, count - 1 - exponent, q, half))
            return ByPrintf(magnitude, count, negative);
        if (q < high)
            break;
        ++exponent;
    }
    if (q < low || q >= high)
        return ByPrintf(magnitude, count, negative);
    if (half > 0 || (half == 0 && (q & 1))) {
        ++q;
        if (q == high) {
            q = low;
            ++exponent;
        }
    }
    auto digits = static_cast<std::uint64_t>(q);
    int i = count;
    for (; i >= 2; i -= 2, digits /= 100) {
        const auto pair = static_cast<unsigned>(digits % 100);
        d.Digits[i - 1] = static_cast<char>('0' + pair % 10);
        d.Digits[i - 2] = static_cast<char>('0' + pair / 10);
    }
    if (i == 1)
        d.Digits[0] = static_cast<char>('0' + digits);
    d.Count = count;
    d.Exponent = exponent;
    return d;
}

std::string PreciseText(long double v) {
    constexpr int kPrecision = 14;
    if (!std::isfinite(v)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.14Lg", v);
        return text;
    }
    const DecimalDigits d = ToDecimalDigits(v, kPrecision);
    std::string out;
    if (d.Negative)
        out += '-';
    if (v == 0) {
        out += '0';
        return out;
    }
    int last = kPrecision; // digits kept after trailing zeros go
    while (last > 1 && d.Digits[last - 1] == '0')
        --last;
    const int x = d.Exponent;
    if (x < -4 || x >= kPrecision) {
        out += d.Digits[0];
        if (last > 1) {
            out += '.';
            out.append(d.Digits + 1, last - 1);
        }
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "e%c%02d", x < 0 ? '-' : '+', std::abs(x));
        out += exponent;
        return out;
    }
    if (x >= 0) {
        out.append(d.Digits, x + 1);
        if (last > x + 1) {
            out += '.';
            out.append(d.Digits + x + 1, last - x - 1);
        }
        return out;
    }
    out += "0.";
    out.append(-x - 1, '0');
    out.append(d.Digits, last);
    return out;
}

} // namespace norvane
