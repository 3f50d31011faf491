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

constexpr std::uint64_t kTenU64[20] = {1ULL,
                                       10ULL,
                                       100ULL,
                                       1000ULL,
                                       10000ULL,
                                       100000ULL,
                                       1000000ULL,
                                       10000000ULL,
                                       100000000ULL,
                                       1000000000ULL,
                                       10000000000ULL,
                                       100000000000ULL,
                                       1000000000000ULL,
                                       10000000000000ULL,
                                       100000000000000ULL,
                                       1000000000000000ULL,
                                       10000000000000000ULL,
                                       100000000000000000ULL,
                                       1000000000000000000ULL,
                                       10000000000000000000ULL};

// The count decimal digits of q (below 10^count, leading zeros written) at out.
void WriteDigits(std::uint64_t q, int count, char* out) noexcept {
    static constexpr char kPairs[201] = "00010203040506070809101112131415161718192021222324"
                                        "25262728293031323334353637383940414243444546474849"
                                        "50515253545556575859606162636465666768697071727374"
                                        "75767778798081828384858687888990919293949596979899";
    int i = count;
    for (; i >= 2; i -= 2, q /= 100) {
        const auto pair = static_cast<unsigned>(q % 100);
        out[i - 1] = kPairs[2 * pair + 1];
        out[i - 2] = kPairs[2 * pair];
    }
    if (i == 1)
        out[0] = static_cast<char>('0' + q);
}

// The digits of |v| = m * 2^e (m with its top bit set, so e = floor(log2 |v|) - 63) rounded to
// count digits (count at most 18), as one integer, and the decimal exponent of its first digit,
// by one 64 x 64-bit multiplication: x = m * 10^t * 2^e exactly, its whole part the product
// shifted right by -e and the bits shifted out its fraction. The guess k of the exponent is the
// true one d or d - 1 for these magnitudes; with d - 1, x has one digit more, and dropping it
// keeps the rounding exact: with r the dropped digit and f the fraction, r + f against 5 is the
// remainder against one half. False, for the general path, when 10^t or the shift does not fit
// (|v| below about 10^(count - 20), or from 2^62) or when the guess was too high.
bool FastDigits(std::uint64_t m, int e, int count, std::uint64_t& digits, int& exponent) {
    const int log2 = e + 63;
    int k = static_cast<int>((static_cast<std::int64_t>(log2) * 1292913986) >> 32);
    const int t = count - 1 - k;
    const int s = -e;
    if (t < 0 || t > 19 || s < 1 || s > 127)
        return false;
    const U128 x = static_cast<U128>(m) * kTenU64[t];
    const U128 rest = x & ((static_cast<U128>(1) << s) - 1);
    const U128 halfway = static_cast<U128>(1) << (s - 1);
    if ((x >> s) >= kTenU64[count + 1])
        return false;
    std::uint64_t q = static_cast<std::uint64_t>(x >> s);
    int half; // the remainder of the rounding against one half: -1 below, 0 equal, 1 above
    if (q >= kTenU64[count]) {
        const auto dropped = static_cast<int>(q % 10);
        q /= 10;
        ++k;
        half = dropped < 5 ? -1 : dropped > 5 || rest != 0 ? 1 : 0;
    } else if (q < kTenU64[count - 1]) {
        return false;
    } else {
        half = rest < halfway ? -1 : rest == halfway ? 0 : 1;
    }
    if (half > 0 || (half == 0 && (q & 1))) {
        ++q;
        if (q == kTenU64[count]) {
            q = kTenU64[count - 1];
            ++k;
        }
    }
    digits = q;
    exponent = k;
    return true;
}

constexpr int kPrecision = 14; // PreciseText's significant digits

void WritePair(char* out, unsigned pair) noexcept {
    static constexpr char kPairs[201] = "00010203040506070809101112131415161718192021222324"
                                        "25262728293031323334353637383940414243444546474849"
                                        "50515253545556575859606162636465666768697071727374"
                                        "75767778798081828384858687888990919293949596979899";
    std::memcpy(out, kPairs + 2 * pair, 2);
}

// The 14 digits of q (below 10^14) at out, in two independent halves.
void WriteFourteen(std::uint64_t q, char* out) noexcept {
    const auto high = static_cast<unsigned>(q / 100000000); // the first six
    const auto low = static_cast<unsigned>(q % 100000000);  // the last eight
    WritePair(out, high / 10000);
    WritePair(out + 2, high / 100 % 100);
    WritePair(out + 4, high % 100);
    const unsigned a = low / 10000, b = low % 10000;
    WritePair(out + 6, a / 100);
    WritePair(out + 8, a % 100);
    WritePair(out + 10, b / 100);
    WritePair(out + 12, b % 100);
}

// The "%.14Lg" text of a value whose 14 digits are q (with the sign negative) and whose first
// digit has the exponent x, -4 <= x < 14, the form without an exponent: trailing zeros of the
// fraction and a point without digits after it go. Digits are moved 16 at a time, so out must
// have room for kPreciseTextMax characters (sign, 15 digits and point, 16 moved).
char* WritePlainForm(char* out, bool negative, std::uint64_t q, int x) noexcept {
    char digits[32] = {}; // the 14 and room for 16-byte moves from any of them
    WriteFourteen(q, digits);
    int last = kPrecision; // digits kept after trailing zeros go
    while (last > 1 && digits[last - 1] == '0')
        --last;
    if (negative)
        *out++ = '-';
    if (x >= 0) {
        // The whole part, then the point and the fraction's digits written over what follows.
        std::memcpy(out, digits, 16);
        if (last <= x + 1)
            return out + x + 1;
        out[x + 1] = '.';
        std::memcpy(out + x + 2, digits + x + 1, 16);
        return out + last + 1;
    }
    std::memcpy(out, "0.000", 5);
    out += 1 - x; // "0." and -x - 1 zeros
    std::memcpy(out, digits, 16);
    return out + last;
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
    if (count <= 18) {
        std::uint64_t digits;
        if (FastDigits(significand, e, count, digits, d.Exponent)) {
            WriteDigits(digits, count, d.Digits);
            d.Count = count;
            return d;
        }
    }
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
    WriteDigits(static_cast<std::uint64_t>(q), count, d.Digits);
    d.Count = count;
    d.Exponent = exponent;
    return d;
}

char* WritePreciseText(char* out, long double v) noexcept {
    if (!std::isfinite(v)) {
        char text[kPreciseTextMax + 1];
        const int n = std::snprintf(text, sizeof text, "%.14Lg", v);
        std::memcpy(out, text, static_cast<std::size_t>(n));
        return out + n;
    }
    const DecimalDigits d = ToDecimalDigits(v, kPrecision);
    if (v != 0 && d.Exponent >= -4 && d.Exponent < kPrecision) {
        std::uint64_t q = 0;
        for (int i = 0; i < kPrecision; ++i)
            q = q * 10 + static_cast<unsigned>(d.Digits[i] - '0');
        return WritePlainForm(out, d.Negative, q, d.Exponent);
    }
    if (d.Negative)
        *out++ = '-';
    if (v == 0) {
        *out++ = '0';
        return out;
    }
    int last = kPrecision; // digits kept after trailing zeros go
    while (last > 1 && d.Digits[last - 1] == '0')
        --last;
    const int x = d.Exponent;
    if (x < -4 || x >= kPrecision) {
        *out++ = d.Digits[0];
        if (last > 1) {
            *out++ = '.';
            std::memcpy(out, d.Digits + 1, static_cast<std::size_t>(last - 1));
            out += last - 1;
        }
        *out++ = 'e';
        *out++ = x < 0 ? '-' : '+';
        const int magnitude = std::abs(x); // at least two digits, as printf writes them
        char exponent[8];
        int n = 0;
        for (int rest = magnitude; rest > 0 || n < 2; rest /= 10)
            exponent[n++] = static_cast<char>('0' + rest % 10);
        while (n > 0)
            *out++ = exponent[--n];
        return out;
    }
    if (x >= 0) {
        std::memcpy(out, d.Digits, static_cast<std::size_t>(x + 1));
        out += x + 1;
        if (last > x + 1) {
            *out++ = '.';
            std::memcpy(out, d.Digits + x + 1, static_cast<std::size_t>(last - x - 1));
            out += last - x - 1;
        }
        return out;
    }
    *out++ = '0';
    *out++ = '.';
    for (int i = 0; i < -x - 1; ++i)
        *out++ = '0';
    std::memcpy(out, d.Digits, static_cast<std::size_t>(last));
    return out + last;
}

char* WritePreciseText(char* out, double v) noexcept {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased != 0 && biased != 0x7FF) {
        // The double's 53-bit significand in the top bits of 64, as the extended format has it.
        const std::uint64_t m = (bits << 11) | (std::uint64_t{1} << 63);
        std::uint64_t q;
        int x;
        if (FastDigits(m, biased - 1023 - 63, kPrecision, q, x) && x >= -4 && x < kPrecision)
            return WritePlainForm(out, (bits >> 63) != 0, q, x);
    }
    return WritePreciseText(out, static_cast<long double>(v));
}

std::string PreciseText(long double v) {
    char text[kPreciseTextMax];
    return std::string(text, WritePreciseText(text, v));
}

} // namespace norvane
