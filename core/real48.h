// real48.h - the 48-bit real: exact widening to long double and rounded storing.
#pragma once

#include "zelkor.h"

#include <bit>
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

// The two loads and stores below always move bytes 0..3 and 4..5 of a Real48 as one 4-byte and
// one 2-byte access, so that a total stored by TryStore and widened again right after is read
// back from the store buffer rather than waiting for memory.

// Widens a Real48 exactly (an exponent byte of 0 reads as zero).
inline long double Widen(const Real48& r) noexcept {
    using namespace real48_detail;
    std::uint32_t low;  // exponent byte, fraction bytes 1..3
    std::uint16_t high; // fraction bytes 4 and 5, with the sign in bit 15
    std::memcpy(&low, r.Bytes, 4);
    std::memcpy(&high, r.Bytes + 4, 2);
    const int exponent = low & 0xFF;
    if (exponent == 0)
        return 0.0L;
    const std::int64_t significand =
        (std::int64_t{1} << kFractionBits) | (std::int64_t{high & 0x7FFF} << 24) | (low >> 8);
    // 2^(exponent - 129 - 39), within the double range for every exponent byte.
    const double scale = std::bit_cast<double>(
        static_cast<std::uint64_t>(exponent - kExponentBias - kFractionBits + 1023) << 52);
    const long double magnitude = static_cast<long double>(significand) * scale;
    return (high & 0x8000) ? -magnitude : magnitude;
}

// Stores v as a Real48: the 64-bit fraction rounds to 39 bits, to nearest with halves away from
// zero; magnitudes below 2^-128 store as zero. Returns false (and leaves out unchanged) when the
// magnitude is beyond the Real48 range or v is not finite.
inline bool TryStore(long double v, Real48& out) noexcept {
    using namespace real48_detail;
    alignas(16) unsigned char bits[16];
    std::memcpy(bits, &v, 10);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bits, 8);
    std::memcpy(&signAndExponent, bits + 8, 2);
    const int biased = signAndExponent & 0x7FFF;
    if (biased == 0x7FFF)
        return false;                            // infinite or not a number
    const int exponent = biased - kExtendedBias; // |v| = significand * 2^(exponent - 63)
    // Zero, subnormal extended values and every magnitude below 2^-128 store as zero.
    if (biased == 0 || exponent < -128 || !(significand >> 63)) {
        const std::uint32_t low = 0;
        const std::uint16_t high = 0;
        std::memcpy(out.Bytes, &low, 4);
        std::memcpy(out.Bytes + 4, &high, 2);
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
    const std::uint64_t fraction = kept & kFractionMask;
    const std::uint32_t low =
        static_cast<std::uint32_t>(stored) | static_cast<std::uint32_t>((fraction & 0xFFFFFF) << 8);
    const std::uint16_t high =
        static_cast<std::uint16_t>((fraction >> 24) | ((signAndExponent & 0x8000) ? 0x8000 : 0));
    std::memcpy(out.Bytes, &low, 4);
    std::memcpy(out.Bytes + 4, &high, 2);
    return true;
}

// As TryStore, but throws std::overflow_error("Floating point overflow") when v cannot be stored.
Real48 Store(long double v);

} // namespace norvane
