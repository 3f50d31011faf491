// real48.h - the 48-bit real: exact widening to long double and rounded storing.
#pragma once

#include "zelkor.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace norvane {

namespace real48_detail {

// Both directions work on the bits of the x87 80-bit extended format: a 64-bit significand with
// its leading one explicit, then 15 exponent bits biased by 16383 and the sign.
static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended long double");

inline constexpr int kExponentBias = 129;
inline constexpr int kExtendedBias = 16383;
inline constexpr int kFractionBits = 39;
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
inline constexpr int kDroppedBits = 64 - (kFractionBits + 1); // 24

} // namespace real48_detail

// Widens a Real48 exactly (an exponent byte of 0 reads as zero).
inline long double Widen(const Real48& r) noexcept {
    using namespace real48_detail;
    const int exponent = r.Bytes[0];
    if (exponent == 0)
        return 0.0L;
    std::uint64_t bytes = 0; // bytes 1..5, least significant first
    std::memcpy(&bytes, r.Bytes + 1, 5);
    const bool negative = (bytes >> kFractionBits) & 1;
    const std::uint64_t significand = ((std::uint64_t{1} << kFractionBits) | (bytes & kFractionMask))
                                      << kDroppedBits;
    const std::uint16_t signAndExponent = static_cast<std::uint16_t>(
        (exponent - kExponentBias + kExtendedBias) | (negative ? 0x8000 : 0));
    long double v = 0.0L;
    std::memcpy(&v, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signAndExponent, 2);
    return v;
}

// Stores v as a Real48: the 64-bit fraction rounds to 39 bits, to nearest with halves away from
// zero; magnitudes below 2^-128 store as zero. Returns false (and leaves out unchanged) when the
// magnitude is beyond the Real48 range or v is not finite.
inline bool TryStore(long double v, Real48& out) noexcept {
    using namespace real48_detail;
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &v, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    const int biased = signAndExponent & 0x7FFF;
    if (biased == 0x7FFF)
        return false; // infinite or not a number
    const int exponent = biased - kExtendedBias; // |v| = significand * 2^(exponent - 63)
    // Zero, subnormal extended values and every magnitude below 2^-128 store as zero.
    if (biased == 0 || exponent < -128 || !(significand >> 63)) {
        out = Real48{};
        return true;
    }
    // The leading one and 39 fraction bits, rounded to nearest with halves away from zero.
    std::uint64_t kept = (significand >> kDroppedBits) + ((significand >> (kDroppedBits - 1)) & 1);
    int stored = exponent + kExponentBias;
    if (kept >> (kFractionBits + 1)) { // the carry ran through all 40 bits
        kept >>= 1;
        ++stored;
    }
    if (stored > 255)
        return false;
    std::uint64_t bytes = kept & kFractionMask;
    if (signAndExponent & 0x8000)
        bytes |= std::uint64_t{1} << kFractionBits;
    Real48 result;
    result.Bytes[0] = static_cast<unsigned char>(stored);
    std::memcpy(result.Bytes + 1, &bytes, 5);
    out = result;
    return true;
}

// As TryStore, but throws std::overflow_error("Floating point overflow") when v cannot be stored.
Real48 Store(long double v);

} // namespace norvane
