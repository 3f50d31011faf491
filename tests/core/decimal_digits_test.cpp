// decimal_digits_test.cpp - the integer decimal digits against snprintf's, and the "%.14Lg" text,
// on seeded values with exact ties.
//
// NORVANE_DECIMAL_SAMPLES sets how many values each comparison draws (a long run of 10^7 takes a
// minute or so).
#include "decimal_digits.h"
#include "real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#ifndef NORVANE_DECIMAL_SAMPLES
#define NORVANE_DECIMAL_SAMPLES 200000
#endif

namespace norvane {
namespace {

long long SampleCount() {
    if (const char* n = std::getenv("NORVANE_DECIMAL_SAMPLES"))
        return std::atoll(n);
    return NORVANE_DECIMAL_SAMPLES;
}

// Seeded values of the kinds the programs format, in turn: Real48 values over their whole range,
// extended values with full 64-bit significands, exact decimal ties at the 15th and the 14th
// significant digit (and their neighbours one unit away), and ties at the patterns' one decimal.
class Values {
  public:
    explicit Values(std::uint64_t seed) : random_(seed) {}

    long double Next() {
        switch (kind_++ % 6) {
        case 0: { // a Real48
            Real48 r;
            r.Bytes[0] = static_cast<unsigned char>(1 + random_() % 255);
            for (int i = 1; i <= 5; ++i)
                r.Bytes[i] = static_cast<unsigned char>(random_());
            return Widen(r);
        }
        case 1: { // a 64-bit significand, 10^-20 .. 10^25
            const long double f = 1 + static_cast<long double>(random_()) * 0x1p-64L;
            const int e = static_cast<int>(random_() % 150) - 66;
            return Sign(std::ldexp(f, e));
        }
        case 2:
            return Tie(16);
        case 3:
            return Tie(15);
        case 4: { // one unit beside a tie
            const long double t = Tie(random_() % 2 ? 16 : 15);
            return random_() % 2 ? std::nextafter(t, 0.0L) : std::nextafter(t, 1e30L);
        }
        default: { // x.x5 exactly, and values near the patterns' rounding and carries
            const long double whole = static_cast<long double>(random_() % 2000000);
            const long double quarter = (random_() % 4) * 0.25L; // .0 .25 .5 .75
            const long double nines = 1 - std::ldexp(1.0L, -static_cast<int>(random_() % 60));
            return Sign(random_() % 3 ? whole / 100 + quarter / 10 : whole * nines);
        }
        }
    }

    // A value whose exact decimal form has `digits` significant digits ending in 5, so that
    // rounding it to one digit fewer is an exact tie: D * 10^-j = c / 2^j with D = c * 5^j.
    long double Tie(int digits) {
        const int j = static_cast<int>(random_() % 21);
        std::uint64_t five = 1;
        for (int i = 0; i < j; ++i)
            five *= 5;
        std::uint64_t low = 1;
        for (int i = 1; i < digits; ++i)
            low *= 10;
        // c odd with low <= c * 5^j < 10 * low, so that D ends in 5 (j >= 1) or is odd.
        const std::uint64_t cLow = (low + five - 1) / five, cHigh = 10 * low / five;
        std::uint64_t c = cLow + random_() % (cHigh - cLow);
        c |= 1;
        if (j == 0) // D = c itself: make it end in 5
            c = c - c % 10 + 5;
        return Sign(std::ldexp(static_cast<long double>(c), -j));
    }

  private:
    long double Sign(long double v) { return random_() % 2 ? -v : v; }

    std::mt19937_64 random_;
    unsigned kind_ = 0;
};

std::string ByPrintf(const char* format, int precision, long double v) {
    char text[128];
    if (precision < 0)
        std::snprintf(text, sizeof text, format, v);
    else
        std::snprintf(text, sizeof text, format, precision, v);
    return text;
}

std::string DigitsText(const DecimalDigits& d) {
    // As "%.*Le" writes it, for comparison.
    std::string out = d.Negative ? "-" : "";
    out += d.Digits[0];
    if (d.Count > 1) {
        out += '.';
        out.append(d.Digits + 1, d.Count - 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.Exponent < 0 ? '-' : '+',
                  std::abs(d.Exponent));
    return out + exponent;
}

TEST(DecimalDigits, SameDigitsAsPrintf) {
    Values values(1);
    const long long samples = SampleCount();
    long long differ = 0;
    for (long long i = 0; i < samples; ++i) {
        const long double v = values.Next();
        for (int count : {15, 14, 1, 19}) {
            const std::string expected = ByPrintf("%.*Le", count - 1, v);
            const std::string got = DigitsText(ToDecimalDigits(v, count));
            if (got != expected && ++differ <= 10)
                ADD_FAILURE() << count << " digits of " << ByPrintf("%.25Lg", -1, v) << ": " << got
                              << " instead of " << expected;
        }
    }
    EXPECT_EQ(differ, 0);
    std::printf("digits: %lld values, %lld differ\n", samples, differ);
}

TEST(DecimalDigits, EdgeValues) {
    const long double values[] = {0.0L,
                                  -0.0L,
                                  1.0L,
                                  9.9999999999999995e-5L,
                                  0.00099999999999999995L,
                                  999999999999999.5L,
                                  9999999999999995.0L,
                                  1e-300L,
                                  1e300L,
                                  std::numeric_limits<long double>::min(),
                                  std::numeric_limits<long double>::denorm_min(),
                                  std::numeric_limits<long double>::max(),
                                  0x1p-1000L,
                                  18446744073709551615.0L,
                                  0.5L,
                                  2.5L,
                                  1e-5L,
                                  123456.7L};
    for (long double v : values)
        for (int count : {15, 14, 1, 19})
            EXPECT_EQ(DigitsText(ToDecimalDigits(v, count)), ByPrintf("%.*Le", count - 1, v))
                << count << " digits of " << ByPrintf("%.25Lg", -1, v);
}

TEST(PreciseText, SameTextAsPrintf) {
    Values values(3);
    const long long samples = SampleCount();
    long long differ = 0;
    const long double edges[] = {0.0L,
                                 -0.0L,
                                 1e-5L,
                                 1e-4L,
                                 0.0001L,
                                 99999999999999.5L,
                                 1e14L,
                                 1e15L,
                                 -123.25L,
                                 1e300L,
                                 1e-300L,
                                 0.1L,
                                 std::numeric_limits<long double>::infinity(),
                                 -std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN()};
    for (long double v : edges)
        EXPECT_EQ(PreciseText(v), ByPrintf("%.14Lg", -1, v));
    for (long long i = 0; i < samples; ++i) {
        const long double v = values.Next();
        const std::string expected = ByPrintf("%.14Lg", -1, v);
        const std::string got = PreciseText(v);
        if (got != expected && ++differ <= 10)
            ADD_FAILURE() << ByPrintf("%.25Lg", -1, v) << ": " << got << " instead of " << expected;
    }
    EXPECT_EQ(differ, 0);
}

// Seeded doubles, in turn: any bit pattern (subnormals, every exponent), exact ties at the 15th
// significant digit and their neighbours one unit away, values that round up to a power of ten
// and those beside the switches between the plain and the exponent form (10^-5, 10^-4, 10^14),
// and values as a grid's files hold them (multiples of a step, field values in nT).
class Doubles {
  public:
    explicit Doubles(std::uint64_t seed) : random_(seed), ties_(seed + 1) {}

    double Next() {
        switch (kind_++ % 6) {
        case 0: {
            const std::uint64_t bits = random_();
            double v;
            std::memcpy(&v, &bits, sizeof v);
            return std::isfinite(v) ? v : 1.5;
        }
        case 1: { // a tie, exact as a double (below 2^53), or one unit beside it
            const auto tie = static_cast<double>(ties_.Tie(15)); // below 2^50: exact
            switch (random_() % 3) {
            case 0:
                return tie;
            case 1:
                return std::nextafter(tie, 0.0);
            default:
                return std::nextafter(tie, 1e300);
            }
        }
        case 2: { // 9.9999999999999...e-k, rounding up to the next power
            const int k = static_cast<int>(random_() % 40) - 20;
            return Sign(std::nextafter(std::pow(10.0, k), random_() % 2 ? 0.0 : 1e300) *
                        (1 - std::ldexp(1.0, -static_cast<int>(40 + random_() % 13))));
        }
        case 3: { // beside the forms' switches
            constexpr double kSwitches[] = {1e-5, 1e-4, 1e13, 1e14};
            double v = kSwitches[random_() % 4];
            for (int i = static_cast<int>(random_() % 8); i > 0; --i)
                v = std::nextafter(v, random_() % 2 ? 0.0 : 1e300);
            return Sign(v);
        }
        case 4: { // a node's coordinate: a multiple of a step
            constexpr double kSteps[] = {0.25, 0.1, 0.2, 0.3, 0.5, 1, 0.0114, 1.0 / 3};
            return static_cast<double>(static_cast<int>(random_() % 3601) - 1800) *
                   kSteps[random_() % 8];
        }
        default: { // a field value in nT or degrees
            const double scale = std::ldexp(1.0, static_cast<int>(random_() % 40) - 20);
            return Sign(scale * static_cast<double>(random_() >> 11) * 0x1p-53);
        }
        }
    }

  private:
    double Sign(double v) { return random_() % 2 ? -v : v; }

    std::mt19937_64 random_;
    Values ties_; // its ties at 15 digits
    unsigned kind_ = 0;
};

TEST(PreciseText, DoublesWrittenInPlaceAsPrintfWritesThem) {
    Doubles values(5);
    const long long samples = SampleCount();
    long long differ = 0;
    // Exactly the room the writer is given, on the heap, so that the sanitizers see any write
    // beyond it.
    std::vector<char> room(kPreciseTextMax);
    const auto check = [&](double v) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.14g", v);
        const std::string got(room.data(), WritePreciseText(room.data(), v));
        if (got != expected && ++differ <= 10)
            ADD_FAILURE() << ByPrintf("%.25Lg", -1, v) << ": " << got << " instead of " << expected;
    };
    for (const double v : {0.0,
                           -0.0,
                           1e-5,
                           1e-4,
                           99999999999999.5,
                           1e14,
                           1e15,
                           -123.25,
                           0.1,
                           1e300,
                           1e-300,
                           5e-324,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           9.99999999999995,
                           0.5,
                           180.0,
                           -179.75,
                           4.94065645841247e-324,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
        check(v);
    for (long long i = 0; i < samples; ++i)
        check(values.Next());
    EXPECT_EQ(differ, 0);
}

TEST(PreciseText, ExtendedValuesWrittenInPlaceAsPrintfWritesThem) {
    Values values(7);
    const long long samples = SampleCount();
    long long differ = 0;
    std::vector<char> room(kPreciseTextMax);
    for (long long i = 0; i < samples; ++i) {
        const long double v = values.Next();
        const std::string got(room.data(), WritePreciseText(room.data(), v));
        if (got != ByPrintf("%.14Lg", -1, v) && ++differ <= 10)
            ADD_FAILURE() << ByPrintf("%.25Lg", -1, v) << ": " << got;
    }
    EXPECT_EQ(differ, 0);
}

} // namespace
} // namespace norvane
