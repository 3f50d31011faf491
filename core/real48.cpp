// real48.cpp - the 48-bit real: exact widening to long double and rounded storing.
#include "real48.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace norvane {

namespace {

// Both directions work on the bits of the x87 80-bit extended format: a 64-bit significand with
// its leading one explicit, then 15 exponent bits biased by 16383 and the sign.
static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended long double");

constexpr int kExponentBias = 129;
constexpr int kExtendedBias = 16383;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
constexpr int kDroppedBits = 64 - (kFractionBits + 1); // 24

struct Extended {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

Extended Split(long double v) noexcept {
    Extended e;
    std::memcpy(&e.significand, &v, 8);
    std::memcpy(&e.signAndExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return e;
}

long double Join(const Extended& e) noexcept {
    long double v = 0.0L;
    std::memcpy(&v, &e.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &e.signAndExponent, 2);
    return v;
}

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
    Extended e;
    e.significand = ((std::uint64_t{1} << kFractionBits) | fraction) << kDroppedBits;
    e.signAndExponent = static_cast<std::uint16_t>((exponent - kExponentBias + kExtendedBias) |
                                                   (negative ? 0x8000 : 0));
    return Join(e);
}

bool TryStore(long double v, Real48& out) noexcept {
    const Extended e = Split(v);
    const int biased = e.signAndExponent & 0x7FFF;
    if (biased == 0x7FFF)
        return false; // infinite or not a number
    Real48 result{};
    const int exponent = biased - kExtendedBias; // |v| = significand * 2^(exponent - 63)
    // Zero, subnormal extended values and every magnitude below 2^-128 store as zero.
    if (biased == 0 || exponent < -128 || !(e.significand >> 63)) {
        out = result;
        return true;
    }
    // The leading one and 39 fraction bits, rounded to nearest with halves away from zero.
    std::uint64_t kept =
        (e.significand >> kDroppedBits) + ((e.significand >> (kDroppedBits - 1)) & 1);
    int stored = exponent + kExponentBias;
    if (kept >> (kFractionBits + 1)) { // the carry ran through all 40 bits
        kept >>= 1;
        ++stored;
    }
    if (stored > 255)
        return false;
    const std::uint64_t fraction = kept & kFractionMask;
    result.Bytes[0] = static_cast<unsigned char>(stored);
    for (int i = 1; i <= 5; ++i)
        result.Bytes[i] = static_cast<unsigned char>(fraction >> (8 * (i - 1)));
    if (e.signAndExponent & 0x8000)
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
