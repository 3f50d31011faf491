// degree_trig_test.cpp - the sine and cosine in degrees: exact at the multiples of 90, within a
// unit in the last place of GeographicLib's sincosd elsewhere.
#include "degree_trig.h"

#include <GeographicLib/Math.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace norvane::fullmodel {
namespace {

TEST(SinCosDegrees, MultiplesOfNinetyAreExact) {
    struct Case {
        double X, Sin, Cos;
    };
    for (const Case c :
         {Case{0, 0, 1}, Case{90, 1, 0}, Case{180, 0, -1}, Case{-90, -1, 0}, Case{-180, -0.0, -1},
          Case{270, -1, 0}, Case{360, 0, 1}, Case{-360, -0.0, 1}, Case{450, 1, 0}}) {
        double sine = 2, cosine = 2;
        SinCosDegrees(c.X, sine, cosine);
        EXPECT_EQ(sine, c.Sin) << c.X;
        EXPECT_EQ(cosine, c.Cos) << c.X;
        EXPECT_EQ(std::signbit(sine), std::signbit(c.Sin)) << c.X;
        EXPECT_FALSE(cosine == 0 && std::signbit(cosine)) << c.X; // never -0
    }
    double s = 1, c = 1;
    SinCosDegrees(-0.0, s, c);
    EXPECT_TRUE(std::signbit(s));
}

TEST(SinCosDegrees, WithinAUnitInTheLastPlaceOfSincosd) {
    std::mt19937_64 rng(90);
    std::uniform_real_distribution<double> angle(-540, 540), small(-1e-6, 1e-6);
    for (int i = 0; i < 200000; ++i) {
        const double x = i % 10 == 0 ? small(rng) : angle(rng);
        double s = 0, c = 0, gs = 0, gc = 0;
        SinCosDegrees(x, s, c);
        GeographicLib::Math::sincosd(x, gs, gc);
        ASSERT_LE(std::abs(s - gs), std::abs(std::nextafter(gs, 2.0 * gs + 1) - gs)) << x;
        ASSERT_LE(std::abs(c - gc), std::abs(std::nextafter(gc, 2.0 * gc + 1) - gc)) << x;
    }
}

} // namespace
} // namespace norvane::fullmodel
