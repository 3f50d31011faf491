// real48.cpp - the 48-bit real: exact widening to long double and rounded storing.
#include "real48.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace norvane {

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

} // namespace

long double Widen(const Real48& r) noexcept {
    const int exponent = r.Bytes[0];
    if (exponent == 0)
        return 0.0L;
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | r.Bytes[i];
    const bool negative = (fraction >> kFractionBits) & 1;
    fraction &= kFractionMask;
    const std::uint64_t mantissa = (std::uint64_t{1} << kFractionBits) | fraction;
    const long double magnitude =
        std::ldexp(static_cast<long double>(mantissa), exponent - kExponentBias - kFractionBits);
    return negative ? -magnitude : magnitude;
}

bool TryStore(long double v, Real48& out) noexcept {
    if (!std::isfinite(v))
        return false;
    Real48 result{};
    if (v == 0.0L) {
        out = result;
        return true;
    }
    const bool negative = std::signbit(v);
    int e = 0;
    const long double m = std::frexp(std::fabs(v), &e); // |v| = m * 2^e, 0.5 <= m < 1
    if (e - 1 < -128) {                                 // below 2^-128
        out = result;
        return true;
    }
    // The 64-bit fraction with its leading one at bit 63, cut to 40 bits (leading one + 39),
    // rounded to nearest with halves away from zero.
    const auto full = static_cast<std::uint64_t>(std::ldexp(m, 64));
    std::uint64_t kept = (full >> 24) + ((full >> 23) & 1);
    int exponent = e - 1 + kExponentBias;
    if (kept >> (kFractionBits + 1)) { // the carry ran through all 40 bits
        kept >>= 1;
        ++exponent;
    }
    if (exponent > 255)
        return false;
    const std::uint64_t fraction = kept & kFractionMask;
    result.Bytes[0] = static_cast<unsigned char>(exponent);
    for (int i = 1; i <= 5; ++i)
        result.Bytes[i] = static_cast<unsigned char>(fraction >> (8 * (i - 1)));
    if (negative)
        result.Bytes[5] |= 0x80;
    out = result;
    return true;
}

Real48 Store(long double v) {
    Real48 r{};
    if (!TryStore(v, r))
        throw std::overflow_error("Floating point overflow");
    return r;
}

} // namespace norvane
