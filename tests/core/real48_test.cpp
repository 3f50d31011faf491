// real48_test.cpp - storing and widening the 48-bit real: bytes, rounding, range, registers.
#include "real48.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>

namespace norvane {
namespace {

using Bytes = std::array<unsigned char, 6>;

Bytes BytesOf(const Real48& r) {
    Bytes b;
    std::memcpy(b.data(), r.Bytes, 6);
    return b;
}

Real48 FromBytes(const Bytes& b) {
    Real48 r;
    std::memcpy(r.Bytes, b.data(), 6);
    return r;
}

struct StoreCase {
    const char* what;
    long double value;
    Bytes bytes;
};

const long double k2m40 = std::ldexp(1.0L, -40); // half a unit of the last place at 1

const StoreCase kStoreCases[] = {
    {"one", 1.0L, {0x81, 0, 0, 0, 0, 0}},
    {"minus one", -1.0L, {0x81, 0, 0, 0, 0, 0x80}},
    {"a half", 0.5L, {0x80, 0, 0, 0, 0, 0}},
    {"zero", 0.0L, {0, 0, 0, 0, 0, 0}},
    {"minus zero", -0.0L, {0, 0, 0, 0, 0, 0}},
    {"the small substitute", 1e-8L, {0x66, 0x84, 0x11, 0x77, 0xCC, 0x2B}},
    {"-30000", -30000.0L, {0x8F, 0, 0, 0, 0x60, 0xEA}},
    {"halfway rounds up", 1.0L + k2m40, {0x81, 1, 0, 0, 0, 0}},
    {"halfway rounds away from zero", -(1.0L + k2m40), {0x81, 1, 0, 0, 0, 0x80}},
    {"halfway above an odd fraction", 1.0L + 3 * k2m40, {0x81, 2, 0, 0, 0, 0}},
    {"just below halfway rounds down", 1.0L + k2m40 - std::ldexp(1.0L, -63), {0x81, 0, 0, 0, 0, 0}},
    {"just above halfway rounds up", 1.0L + k2m40 + std::ldexp(1.0L, -63), {0x81, 1, 0, 0, 0, 0}},
    {"the carry raises the exponent", 2.0L - k2m40, {0x82, 0, 0, 0, 0, 0}},
    {"smallest magnitude", std::ldexp(1.0L, -128), {0x01, 0, 0, 0, 0, 0}},
    {"below the smallest magnitude",
     std::ldexp(1.0L, -128) * (1.0L - std::ldexp(1.0L, -20)),
     {0, 0, 0, 0, 0, 0}},
    {"far below", -1e-300L, {0, 0, 0, 0, 0, 0}},
    {"largest magnitude",
     std::ldexp(2.0L - std::ldexp(1.0L, -39), 126),
     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
};

TEST(Real48Store, BytesOfKnownValues) {
    for (const StoreCase& c : kStoreCases) {
        Real48 r;
        ASSERT_TRUE(TryStore(c.value, r)) << c.what;
        EXPECT_EQ(BytesOf(r), c.bytes) << c.what;
    }
}

TEST(Real48Store, BeyondTheRangeIsAnOverflow) {
    const long double cases[] = {std::ldexp(1.0L, 127),
                                 -std::ldexp(1.0L, 127),
                                 std::ldexp(2.0L - k2m40, 126), // rounds up to 2^127
                                 1e39L,
                                 std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN()};
    for (const long double v : cases) {
        Real48 r = FromBytes({1, 2, 3, 4, 5, 6});
        EXPECT_FALSE(TryStore(v, r)) << static_cast<double>(v);
        EXPECT_EQ(BytesOf(r), (Bytes{1, 2, 3, 4, 5, 6})) << "left unchanged";
        EXPECT_THROW(Store(v), std::overflow_error);
    }
    try {
        Store(1e39L);
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

TEST(Real48Widen, IsExact) {
    EXPECT_EQ(Widen(FromBytes({0x66, 0x84, 0x11, 0x77, 0xCC, 0x2B})),
              std::ldexp(static_cast<long double>(0xABCC771184ULL), 0x66 - 129 - 39));
    EXPECT_NEAR(static_cast<double>(Widen(FromBytes({0x66, 0x84, 0x11, 0x77, 0xCC, 0x2B}))),
                9.99999999999482e-9, 1e-22);
    // A zero exponent byte is zero whatever the other bytes hold.
    EXPECT_EQ(Widen(FromBytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})), 0.0L);
    // Every value with 40 significant bits comes back unchanged.
    const long double exact[] = {1.0L + std::ldexp(1.0L, -39), -6378.16L, 181.0L / 365.25L,
                                 std::ldexp(1.0L, -128), -std::ldexp(1.5L, 120)};
    for (long double v : exact) {
        Real48 r;
        ASSERT_TRUE(TryStore(v, r));
        const long double back = Widen(r);
        Real48 again;
        ASSERT_TRUE(TryStore(back, again));
        EXPECT_EQ(BytesOf(again), BytesOf(r));
        EXPECT_LE(std::fabs(back - v), std::fabs(v) * std::ldexp(1.0L, -40));
    }
}

// TryRound and Pack against TryStore and Widen: the same success, the same value, the same bytes.
void ExpectRoundsAsStored(long double v, const char* what) {
    Real48 stored = FromBytes({1, 2, 3, 4, 5, 6});
    const bool ok = TryStore(v, stored);
    double value = 1.25;
    ASSERT_EQ(TryRound(v, value), ok) << what << " " << static_cast<double>(v);
    if (!ok)
        return;
    EXPECT_EQ(static_cast<long double>(value), Widen(stored)) << what;
    EXPECT_FALSE(std::signbit(value) && value == 0.0) << what << ": zero is +0";
    Real48 packed = FromBytes({9, 9, 9, 9, 9, 9});
    Pack(value, packed);
    EXPECT_EQ(BytesOf(packed), BytesOf(stored)) << what << " " << static_cast<double>(v);
}

TEST(Real48Round, AsStoredAtTheBoundaries) {
    const long double k2m63 = std::ldexp(1.0L, -63); // one unit of the last place at 1
    const long double k2m128 = std::ldexp(1.0L, -128);
    const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
    const struct {
        const char* what;
        long double value;
    } cases[] = {
        {"zero", 0.0L},
        {"minus zero", -0.0L},
        {"one", 1.0L},
        {"an exact tie", 1.0L + k2m40},
        {"an exact negative tie", -(1.0L + k2m40)},
        {"a tie above an odd fraction", 1.0L + 3 * k2m40},
        {"one unit below a tie (the double is the tie)", 1.0L + k2m40 - k2m63},
        {"one unit above a tie (the double is the tie)", 1.0L + k2m40 + k2m63},
        {"negative, one unit below a tie", -(1.0L + 3 * k2m40 - k2m63)},
        {"negative, one unit above a tie", -(1.0L + 3 * k2m40 + k2m63)},
        {"half a double below a tie", 1.0L + k2m40 - std::ldexp(1.0L, -53)},
        {"half a double above a tie", 1.0L + k2m40 + std::ldexp(1.0L, -53)},
        {"just below a tie, where the double rounds up onto it",
         1.0L + k2m40 - std::ldexp(1.0L, -54)},
        {"the double rounding carries into the first dropped bit",
         1.0L + k2m40 - std::ldexp(1.0L, -53) - k2m63},
        {"the tie below two carries into the exponent", 2.0L - k2m40},
        {"just below the tie below two", 2.0L - k2m40 - k2m63},
        {"the double of it is two", 2.0L - k2m63},
        {"a large tie", std::ldexp(1.0L + k2m40, 100)},
        {"a small tie", -std::ldexp(1.0L + 5 * k2m40, -100)},
        {"the smallest magnitude", k2m128},
        {"just above the smallest", k2m128 * (1.0L + k2m63 * 2)},
        {"just below the smallest, its double the smallest", -k2m128 * (1.0L - k2m63)},
        {"a tie at the smallest", k2m128 * (1.0L + k2m40)},
        {"far below", -1e-300L},
        {"the smallest extended subnormal", std::numeric_limits<long double>::denorm_min()},
        {"an extended value below the double range", -1e-4000L},
        {"the largest magnitude", largest},
        {"the largest, negative", -largest},
        {"just above the largest, rounding to it", largest + std::ldexp(1.0L, 126 - 63)},
        {"a tie above the largest", std::ldexp(2.0L - k2m40, 126)},
        {"just below that tie", std::ldexp(2.0L - k2m40 - k2m63, 126)},
        {"above that tie, rounding to 2^127",
         std::ldexp(2.0L - k2m40 + std::ldexp(1.0L, -50), 126)},
        {"just below 2^127, its double 2^127", std::ldexp(2.0L - k2m63, 126)},
        {"2^127", std::ldexp(1.0L, 127)},
        {"beyond the double range", 1e4000L},
        {"infinite", -std::numeric_limits<long double>::infinity()},
        {"not a number", std::numeric_limits<long double>::quiet_NaN()},
    };
    for (const auto& c : cases)
        ExpectRoundsAsStored(c.value, c.what);
}

// Seeded significands over the whole exponent range, half of them with the dropped 24 bits set
// near the tie or to the patterns that carry, where the double and the extended value differ.
TEST(Real48Round, AsStoredForSeededValues) {
    std::mt19937_64 random(20261225);
    const std::uint64_t patterns[] = {0x800000, 0x7FFFFF, 0x800001, 0xFFFFFF, 0x7FF800,
                                      0x7FFC00, 0x800400, 0x7FFBFF, 0x0007FF, 0x000400};
    for (int i = 0; i < 400000; ++i) {
        std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        if (i % 2)
            significand = (significand & ~std::uint64_t{0xFFFFFF}) | patterns[random() % 10];
        const int exponent = static_cast<int>(random() % 270) - 135;
        long double v = std::ldexp(static_cast<long double>(significand), exponent - 63);
        if (random() & 1)
            v = -v;
        ExpectRoundsAsStored(v, "seeded");
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace norvane
