// declination_fit_test.cpp - lines of equal declination held to a field with a dip pole: every
// vertex on its level where the field is strong, the weak field's pieces cut out and marked.
#include "contours.h"
#include "declination_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace norvane::gis;

constexpr double kPoleLon = 30, kPoleLat = 60;

// A made-up field: the declination points at a pole at 30 E 60 N from everywhere (its value
// turns through every angle round the pole), and H grows from 0 at the pole to 30,000 nT 30
// degrees away.
FieldSample PoleField(double lat, double lon) {
    const double x = (lon - kPoleLon) * std::cos(lat * std::numbers::pi / 180);
    const double y = kPoleLat - lat;
    const double d = std::atan2(-x, y) * 180 / std::numbers::pi;
    const double distance = std::hypot(x, y);
    return {WrappedAngle(d), 30000 * std::min(distance, 30.0) / 30};
}

GridLayout Layout(double step) {
    GridLayout layout;
    layout.Step = step;
    layout.FirstLonIndex = static_cast<long long>(std::lround(-20 / step));
    layout.FirstLatIndex = static_cast<long long>(std::lround(85 / step));
    layout.Columns = static_cast<int>(std::lround(100 / step)) + 1;
    layout.Rows = static_cast<int>(std::lround(60 / step)) + 1;
    return layout;
}

std::vector<double> NodeValues(const GridLayout& layout) {
    std::vector<double> d;
    for (int r = 0; r < layout.Rows; ++r)
        for (int c = 0; c < layout.Columns; ++c)
            d.push_back(PoleField(layout.Latitude(r), layout.Longitude(c)).D);
    return d;
}

class PoleLines : public testing::TestWithParam<double> {};

TEST_P(PoleLines, StrongFieldVerticesLieWithinADegreeAndWeakPiecesAreMarked) {
    const GridLayout layout = Layout(GetParam());
    const std::vector<double> levels = DeclinationLevels(10);
    const std::vector<ContourLine> raw = ContourDeclination(layout, NodeValues(layout), levels);
    // The interpolated lines stray near the pole: the fault this holds off.
    double rawWorst = 0;
    for (const ContourLine& line : raw)
        for (const GeoPoint& p : line.Points)
            rawWorst = std::max(rawWorst, std::fabs(WrappedAngle(
                                              PoleField(p.Latitude, p.Longitude).D - line.Level)));
    EXPECT_GT(rawWorst, 5);

    const std::vector<ContourLine> lines = FitDeclinationLines(layout, raw, PoleField);
    int blackout = 0, strong = 0;
    for (const ContourLine& line : lines) {
        ASSERT_GE(line.Points.size(), 2u);
        blackout += line.Blackout;
        for (const GeoPoint& p : line.Points) {
            const FieldSample f = PoleField(p.Latitude, p.Longitude);
            const double off = std::fabs(WrappedAngle(f.D - line.Level));
            if (f.H >= norvane::kUnreliableBelowNanotesla) {
                ++strong;
                EXPECT_LE(off, 1) << line.Level << " at " << p.Latitude << " " << p.Longitude;
            } else {
                EXPECT_TRUE(line.Blackout || off <= 5)
                    << line.Level << " at " << p.Latitude << " " << p.Longitude;
            }
        }
    }
    EXPECT_GT(blackout, 0);
    EXPECT_GT(strong, 100);
    // Each level still reaches the weak zone from outside: no line is dropped whole.
    for (const double level : levels) {
        bool found = false;
        for (const ContourLine& line : lines)
            found |= !line.Blackout && line.Level == level;
        EXPECT_TRUE(found) << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, PoleLines, testing::Values(1.0, 2.5));

TEST(PoleLines, AFieldThatFailsCutsTheLineThere) {
    const GridLayout layout = Layout(1);
    const std::vector<ContourLine> raw =
        ContourDeclination(layout, NodeValues(layout), std::vector<double>{90});
    const FieldProbe failingNorth = [](double lat, double lon) {
        return lat > 50 ? FieldSample{NAN, NAN} : PoleField(lat, lon);
    };
    for (const ContourLine& line : FitDeclinationLines(layout, raw, failingNorth))
        for (const GeoPoint& p : line.Points)
            EXPECT_LE(p.Latitude, 50);
}

} // namespace
