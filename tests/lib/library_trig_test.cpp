// library_trig_test.cpp - the double-double sines and cosines against quadruple precision, their
// error bounds, the rounding check, and the results against sinl and cosl themselves.
#include "library_trig.h"

#include <gtest/gtest.h>

#include <quadmath.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace norvane {
namespace {

using trig_detail::RoundsLikeLibrary;

__float128 Quad(DoubleDouble d) {
    return static_cast<__float128>(d.Hi) + d.Lo;
}

double Abs(__float128 v) {
    return static_cast<double>(fabsq(v));
}

// Every entry of the table within 2^-94 of sin(k/64) and cos(k/64).
TEST(LibraryTrig, TableEntriesAgreeWithQuadruplePrecision) {
    double worst = 0;
    for (int k = 0; k <= 208; ++k) {
        const __float128 x = static_cast<__float128>(k) / 64;
        worst = std::max(worst, Abs(Quad(trig_detail::TableSin(k)) - sinq(x)));
        worst = std::max(worst, Abs(Quad(trig_detail::TableCos(k)) - cosq(x)));
    }
    std::printf("largest table error 2^%.1f\n", std::log2(worst));
    EXPECT_LE(worst, 0x1p-94);
}

// The two ways of forming exact products: Dekker's splitting everywhere, fused multiply-adds
// where the processor has them.
std::vector<bool> Products() {
    if (trig_detail::FusedMultiplyAddAvailable())
        return {false, true};
    return {false};
}

// The double-double sine and cosine keep within their stated bounds, and within half of them:
// each bound is twice what the error analysis gives.
TEST(LibraryTrig, SinCosWithinItsBounds) {
    for (const bool fused : Products()) {
        SCOPED_TRACE(fused ? "fused products" : "split products");
        std::mt19937_64 random(7);
        std::vector<double> xs = {0.0,
                                  -0.0,
                                  1e-300,
                                  1e-9,
                                  -1e-9,
                                  1.0 / 128,
                                  -1.0 / 128,
                                  1.0 / 64,
                                  M_PI_2,
                                  -M_PI_2,
                                  M_PI,
                                  -M_PI,
                                  trig_detail::kTableLimit,
                                  -trig_detail::kTableLimit};
        std::uniform_real_distribution<double> wide(-trig_detail::kTableLimit,
                                                    trig_detail::kTableLimit);
        std::uniform_real_distribution<double> narrow(-0.01, 0.01);
        for (int i = 0; i < 200000; ++i)
            xs.push_back(i % 4 == 0 ? narrow(random) : wide(random));
        double worstRatio = 0;
        for (double x : xs) {
            DoubleDouble s, c;
            double sBound, cBound;
            ASSERT_TRUE(trig_detail::SinCos(x, s, c, sBound, cBound, fused)) << x;
            const double sError = Abs(Quad(s) - sinq(x)), cError = Abs(Quad(c) - cosq(x));
            ASSERT_LE(sError, sBound) << x;
            ASSERT_LE(cError, cBound) << x;
            if (sBound > 0)
                worstRatio = std::max(worstRatio, sError / sBound);
            worstRatio = std::max(worstRatio, cError / cBound);
        }
        std::printf("largest error / bound %.3g\n", worstRatio);
        EXPECT_LT(worstRatio, 0.5);
        DoubleDouble s, c;
        double sBound, cBound;
        EXPECT_FALSE(
            trig_detail::SinCos(trig_detail::kTableLimit * 1.0001, s, c, sBound, cBound, fused));
        EXPECT_FALSE(trig_detail::SinCos(std::numeric_limits<double>::quiet_NaN(), s, c, sBound,
                                         cBound, fused));
    }
}

// What the exactness rests on: sinl and cosl stay within 4 of their last-place units, the
// margin the rounding check allows (a unit or two is their known error).
TEST(LibraryTrig, ExtendedLibraryWithinTheAssumedError) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> angle(-trig_detail::kTableLimit,
                                                 trig_detail::kTableLimit);
    double worst = 0;
    for (int i = 0; i < 100000; ++i) {
        const long double x = angle(random) * static_cast<long double>(1 + i % 12);
        for (const auto& [v, q] : {std::pair{sinl(x), sinq(x)}, std::pair{cosl(x), cosq(x)}}) {
            int e;
            frexpl(v, &e);
            worst = std::max(worst, Abs((static_cast<__float128>(v) - q) / ldexpq(1, e - 64)));
        }
    }
    std::printf("largest sinl/cosl error %.3f units in the last place\n", worst);
    EXPECT_LT(worst, 4);
}

struct RoundingCase {
    const char* What;
    DoubleDouble Y;
    double Bound;
    bool Settled;
};

// The rounding check: settled only when the value keeps clear of the midpoints between doubles.
TEST(LibraryTrig, RoundingCheckKeepsClearOfMidpoints) {
    const double ulp1 = 0x1p-52;    // of values in [1, 2)
    const double ulpHalf = 0x1p-53; // of values in [0.5, 1)
    const double x = 1.25;
    const RoundingCase cases[] = {
        {"exactly a double", {x, 0.0}, 0.0, true},
        {"a little above", {x, ulp1 * 0.1}, 0.0, true},
        {"the midpoint above", {x, ulp1 * 0.5}, 0.0, false},
        {"the midpoint below", {x, -ulp1 * 0.5}, 0.0, false},
        {"just short of the midpoint, within the library's error", {x, ulp1 * 0.499}, 0.0, false},
        {"clear of it by more than the library's error", {x, ulp1 * 0.49}, 0.0, true},
        {"clear, but not by the bound", {x, ulp1 * 0.25}, ulp1 * 0.25, false},
        {"negative, a little below", {-x, -ulp1 * 0.1}, 0.0, true},
        {"negative, the midpoint", {-x, -ulp1 * 0.5}, 0.0, false},
        // Below a power of two the doubles are twice as dense: the midpoint is a quarter away.
        {"under 1 past the midpoint below", {1.0, -0.6 * ulpHalf}, 0.0, false},
        {"under 1 short of the midpoint below", {1.0, -0.4 * ulpHalf}, 0.0, true},
        {"over 1 by as much", {1.0, 0.6 * ulpHalf}, 0.0, true},
        {"a value too small to judge", {1e-300, 0.0}, 0.0, false},
        {"infinite", {std::numeric_limits<double>::infinity(), 0.0}, 0.0, false},
        {"not a number", {std::numeric_limits<double>::quiet_NaN(), 0.0}, 0.0, false},
    };
    for (const RoundingCase& c : cases) {
        double out = 0;
        EXPECT_EQ(RoundsLikeLibrary(c.Y, c.Bound, out), c.Settled) << c.What;
        if (c.Settled) {
            EXPECT_EQ(out, c.Y.Hi) << c.What;
        }
    }
}

// The results are the doubles of sinl and cosl, bit for bit, also where the double-double path
// does not apply (beyond the table) and for the sign of sin(0 * lambda).
TEST(LibraryTrig, ResultsAreTheExtendedLibrarysRounded) {
    for (const bool fused : Products()) {
        SCOPED_TRACE(fused ? "fused products" : "split products");
        std::mt19937_64 random(13);
        std::uniform_real_distribution<double> lambda(-M_PI, M_PI);
        std::vector<double> xs = {1e-10, -1e-10, 1e-200, M_PI, -M_PI, M_PI_2,
                                  0.5,   3.3,    -4,     100,  1e22};
        for (int i = 0; i < 100000; ++i)
            xs.push_back(lambda(random));
        long long fallbacks = 0;
        for (double x : xs) {
            double cm[13], sm[13];
            fallbacks += trig_detail::LongitudeHarmonics(x, cm, sm, fused);
            EXPECT_EQ(std::signbit(sm[0]), std::signbit(x)) << x;
            EXPECT_EQ(sm[0], 0.0);
            EXPECT_EQ(cm[0], 1.0);
            for (int m = 1; m <= 12; ++m) {
                const long double mx = m * static_cast<long double>(x);
                ASSERT_EQ(sm[m], static_cast<double>(sinl(mx))) << x << " m " << m;
                ASSERT_EQ(cm[m], static_cast<double>(cosl(mx))) << x << " m " << m;
            }
            double s, c;
            trig_detail::LibrarySinCos(x, s, c, fused);
            ASSERT_EQ(s, static_cast<double>(sinl(x))) << x;
            ASSERT_EQ(c, static_cast<double>(cosl(x))) << x;
        }
        std::printf("harmonics: %.4f fallbacks per longitude\n",
                    static_cast<double>(fallbacks) / xs.size());
    }
}

} // namespace
} // namespace norvane
