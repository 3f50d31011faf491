// real48_test.cpp - storing and widening the 48-bit real: bytes, rounding, range.
#include "real48.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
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

} // namespace
} // namespace norvane
