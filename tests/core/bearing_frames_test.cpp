// bearing_frames_test.cpp - a bearing converted between true, magnetic and grid north.
#include "bearing_frames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using norvane::BearingAngles;
using norvane::BearingFrame;
using norvane::ConvertBearing;
using norvane::NormalizedBearing;

// The smaller angle between two bearings, degrees.
double Apart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

BearingAngles Angles(double declination, double convergence, double horizontal = 20000,
                     std::optional<double> sigma = std::nullopt) {
    BearingAngles a;
    a.Declination = declination;
    a.Convergence = convergence;
    a.Horizontal = horizontal;
    a.SigmaDeclination = sigma;
    return a;
}

TEST(ConvertBearing, GivesEachFrameByHand) {
    struct Case {
        double Bearing;
        BearingFrame From;
        double D, Convergence;
        double True, Magnetic, Grid;
    };
    const Case cases[] = {
        {90, BearingFrame::True, 10, 2, 90, 80, 88},
        {355, BearingFrame::Magnetic, -14, 1.5, 341, 355, 339.5},
        // Crossing north: true 1 with 10 degrees east is magnetic 351.
        {1, BearingFrame::True, 10, -3, 1, 351, 4},
        {5, BearingFrame::Grid, 12, -3, 2, 350, 5},
        // 360 is north.
        {360, BearingFrame::True, 0, 0, 0, 0, 0},
        // UPS north at longitude 30: grid north lies 30 degrees clockwise of true north.
        {0, BearingFrame::Grid, -40, 30, 30, 70, 0},
    };
    for (const Case& c : cases) {
        const auto b = ConvertBearing(c.Bearing, c.From, Angles(c.D, c.Convergence));
        ASSERT_TRUE(b);
        EXPECT_NEAR(b->True, c.True, 1e-12) << c.Bearing;
        EXPECT_NEAR(b->Magnetic, c.Magnetic, 1e-12) << c.Bearing;
        ASSERT_TRUE(b->Grid);
        EXPECT_NEAR(*b->Grid, c.Grid, 1e-12) << c.Bearing;
    }
}

TEST(ConvertBearing, RoundTripsThroughTheThreeFrames) {
    const BearingFrame frames[] = {BearingFrame::True, BearingFrame::Magnetic, BearingFrame::Grid};
    for (double bearing : {0.0, 1e-12, 0.3, 89.999999, 180.0, 271.123456789, 359.9999999999})
        for (double d : {-179.9, -14.2, 0.0, 1e-13, 47.5, 180.0})
            for (double convergence : {-180.0, -2.1224, 0.0, 3.5, 90.0})
                for (BearingFrame from : frames) {
                    const auto there = ConvertBearing(bearing, from, Angles(d, convergence));
                    ASSERT_TRUE(there);
                    const double given[] = {there->True, there->Magnetic, *there->Grid};
                    for (int k = 0; k < 3; ++k) {
                        EXPECT_GE(given[k], 0.0);
                        EXPECT_LT(given[k], 360.0);
                        const auto back =
                            ConvertBearing(given[k], frames[k], Angles(d, convergence));
                        ASSERT_TRUE(back);
                        EXPECT_LT(Apart(back->True, there->True), 1e-9);
                        EXPECT_LT(Apart(back->Magnetic, there->Magnetic), 1e-9);
                        EXPECT_LT(Apart(*back->Grid, *there->Grid), 1e-9);
                    }
                    EXPECT_LT(Apart(given[static_cast<int>(from)], bearing), 1e-9);
                }
}

TEST(ConvertBearing, SigmaIsTheDeclinationsWhereTheFieldHoldsACompass) {
    const auto strong = ConvertBearing(45, BearingFrame::Magnetic, Angles(3, 0, 2000, 0.4));
    ASSERT_TRUE(strong && strong->SigmaMagnetic);
    EXPECT_EQ(*strong->SigmaMagnetic, 0.4);
    // Below 2000 nT a magnetic bearing means nothing, and neither does its sigma.
    const auto weak = ConvertBearing(45, BearingFrame::True, Angles(3, 0, 1999.9, 5.2));
    ASSERT_TRUE(weak);
    EXPECT_FALSE(weak->SigmaMagnetic);
    EXPECT_NEAR(weak->Magnetic, 42, 1e-12);
    // Without a published sigma there is none.
    EXPECT_FALSE(ConvertBearing(45, BearingFrame::True, Angles(3, 0))->SigmaMagnetic);
}

TEST(ConvertBearing, GridNeedsAConvergence) {
    BearingAngles angles = Angles(10, 0);
    angles.Convergence.reset();
    EXPECT_FALSE(ConvertBearing(10, BearingFrame::Grid, angles));
    const auto fromTrue = ConvertBearing(10, BearingFrame::True, angles);
    ASSERT_TRUE(fromTrue);
    EXPECT_FALSE(fromTrue->Grid);
    EXPECT_EQ(fromTrue->Magnetic, 0);
}

TEST(NormalizedBearing, LiesInZeroUpTo360) {
    EXPECT_EQ(NormalizedBearing(360), 0);
    EXPECT_EQ(NormalizedBearing(-1e-20), 0);
    EXPECT_EQ(NormalizedBearing(720.5), 0.5);
    EXPECT_EQ(NormalizedBearing(-90), 270);
}

TEST(ReadBearingFrame, ReadsTheThreeNamesOnly) {
    EXPECT_EQ(norvane::ReadBearingFrame("TRUE"), BearingFrame::True);
    EXPECT_EQ(norvane::ReadBearingFrame("magnetic"), BearingFrame::Magnetic);
    EXPECT_EQ(norvane::ReadBearingFrame("Grid"), BearingFrame::Grid);
    EXPECT_FALSE(norvane::ReadBearingFrame("mag"));
    EXPECT_FALSE(norvane::ReadBearingFrame(""));
}

} // namespace
