// real48.h - the 48-bit real: exact widening to long double, rounded storing, values in registers.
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

// A Real48's value held in a register: every Real48 value is exactly a double (40 significant
// bits, binary exponents -128..126, or +0), so a chain of totals, each stored and widened again
// before the next step, can stay a chain of doubles and be packed into bytes once at its end.

namespace real48_detail {

// TryRound's rare cases, by TryStore itself; out of line, so that the common path does not keep
// the extended value in memory for it.
[[gnu::noinline, gnu::cold]] inline bool TryRoundByStoring(long double v, double& out) noexcept {
    Real48 r;
    if (!TryStore(v, r))
        return false;
    out = static_cast<double>(Widen(r));
    return true;
}

} // namespace real48_detail

// The value TryStore(v, r) would store, Widen(r), as a double; false when TryStore would fail.
//
// Why the fast path gives TryStore's value. TryStore rounds v's 64-bit significand to 40 bits,
// up (in magnitude) exactly when the first dropped bit is set: the nearest 40-bit value, halves
// away from zero. Let g < g' be consecutive 40-bit values of v's binade [2^k, 2^(k+1)) around v
// (g' may be 2^(k+1)) and m their midpoint; g, m and g' are all doubles, so the double nearest
// v, d, lies in [g, m] when v is in [g, m), and in [m, g'] when v is in [m, g'] (rounding is
// monotonic). The fast path is taken only when d is not a midpoint and 2^-128 < |d| < 2^127.
// Then d is in [g, m) when v is (TryStore keeps g), and in (m, g'] when v is in (m, g']
// (TryStore gives g'); v == m means d == m. The low 13 of the double's 52 fraction bits are
// what the 40 bits drop: below 0x1000 for d in [g, m), above it for d in (m, g'), and 0 at g'
// (also when g' = 2^(k+1): the next binade's first value). Adding 0x1000 and clearing the 13
// bits therefore gives g or g', the carry running into the exponent field exactly as TryStore's
// into its exponent. |d| > 2^-128 means |d| is at least one double above 2^-128, so |v| is
// above 2^-128 too and TryStore does not store zero. Every other case (zero, magnitudes at or
// below 2^-128, the midpoints, 2^127 and beyond, not finite) takes TryStore itself.
inline bool TryRound(long double v, double& out) noexcept {
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    constexpr std::uint64_t kSmallest = std::uint64_t{1023 - 128} << 52; // 2^-128
    constexpr std::uint64_t kBeyond = std::uint64_t{1023 + 127} << 52;   // 2^127
    constexpr std::uint64_t kDropped = (std::uint64_t{1} << 13) - 1;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 12;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(static_cast<double>(v));
    const std::uint64_t magnitude = bits & ~kSign;
    if (magnitude > kSmallest && magnitude < kBeyond && (bits & kDropped) != kHalf) [[likely]] {
        const std::uint64_t rounded = (bits + kHalf) & ~kDropped;
        if ((rounded & ~kSign) >= kBeyond)
            return false;
        out = std::bit_cast<double>(rounded);
        return true;
    }
    return real48_detail::TryRoundByStoring(v, out);
}

// The bytes TryStore stores for a value TryRound gave (or +0).
inline void Pack(double value, Real48& out) noexcept {
    using namespace real48_detail;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    std::uint32_t low = 0;
    std::uint16_t high = 0;
    if (bits << 1) {
        const auto stored =
            static_cast<std::uint32_t>(((bits >> 52) & 0x7FF) - 1023 + kExponentBias);
        const std::uint64_t fraction = (bits >> (52 - kFractionBits)) & kFractionMask;
        low = stored | static_cast<std::uint32_t>((fraction & 0xFFFFFF) << 8);
        high = static_cast<std::uint16_t>((fraction >> 24) | ((bits >> 63) ? 0x8000 : 0));
    }
    std::memcpy(out.Bytes, &low, 4);
    std::memcpy(out.Bytes + 4, &high, 2);
}

// As TryStore, but throws std::overflow_error("Floating point overflow") when v cannot be stored.
Real48 Store(long double v);

} // namespace norvane
