// contours_test.cpp - lines of equal value on synthetic fields: where they lie, how the
// declination's jump at ±180° is kept out of them, and cutting lines at the 180th meridian.
#include "contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace norvane::gis;

GridLayout Layout(long long firstLon, long long northLat, int columns, int rows, double step) {
    GridLayout layout;
    layout.Step = step;
    layout.FirstLonIndex = firstLon;
    layout.FirstLatIndex = northLat;
    layout.Columns = columns;
    layout.Rows = rows;
    return layout;
}

template <typename F> std::vector<double> Field(const GridLayout& layout, F f) {
    std::vector<double> values;
    for (int r = 0; r < layout.Rows; ++r)
        for (int c = 0; c < layout.Columns; ++c)
            values.push_back(f(layout.Longitude(c), layout.Latitude(r)));
    return values;
}

TEST(ContourField, LinesOfALinearFieldLieWhereItHasTheirValueAndStayWithinTheNodes) {
    const GridLayout layout = Layout(-10, 5, 21, 11, 1); // 10 W to 10 E, 5 N to 5 S
    const std::vector<double> values = Field(layout, [](double lon, double) { return 2 * lon; });
    const std::vector<double> levels = {-15, 0, 7};
    const std::vector<ContourLine> lines = ContourField(layout, values, levels);
    ASSERT_EQ(lines.size(), 3u);
    for (const ContourLine& line : lines) {
        for (const GeoPoint& p : line.Points) {
            EXPECT_NEAR(p.Longitude, line.Level / 2, 1e-5) << line.Level;
            EXPECT_GE(p.Latitude, -5);
            EXPECT_LE(p.Latitude, 5);
        }
        // From the south row to the north row, not half a step beyond.
        double south = 90, north = -90;
        for (const GeoPoint& p : line.Points) {
            south = std::min(south, p.Latitude);
            north = std::max(north, p.Latitude);
        }
        EXPECT_DOUBLE_EQ(south, -5);
        EXPECT_DOUBLE_EQ(north, 5);
    }
}

TEST(ContourField, LinesEndNextToUnknownNodes) {
    const GridLayout layout = Layout(0, 10, 11, 11, 1);
    std::vector<double> values = Field(layout, [](double lon, double) { return lon; });
    for (int c = 0; c < layout.Columns; ++c)
        values[5 * layout.Columns + c] = NAN; // the whole row at 5 N unknown
    const std::vector<double> levels = {4.5};
    const std::vector<ContourLine> lines = ContourField(layout, values, levels);
    ASSERT_EQ(lines.size(), 2u); // one north and one south of the gap
    for (const ContourLine& line : lines)
        for (const GeoPoint& p : line.Points)
            EXPECT_TRUE(p.Latitude <= 5 - 0.5 + 1e-9 || p.Latitude >= 5 + 0.5 - 1e-9) << p.Latitude;
}

TEST(DeclinationLevels, WholeMultiplesOfTheIntervalAboveMinus180UpTo180) {
    const std::vector<double> ten = DeclinationLevels(10);
    ASSERT_EQ(ten.size(), 36u);
    EXPECT_EQ(ten.front(), -170);
    EXPECT_EQ(ten.back(), 180);
    EXPECT_EQ(DeclinationLevels(180), (std::vector<double>{0, 180}));
    const std::vector<double> seven = DeclinationLevels(7);
    EXPECT_EQ(seven.front(), -175);
    EXPECT_EQ(seven.back(), 175);
    EXPECT_TRUE(DeclinationLevels(0).empty());
    EXPECT_TRUE(DeclinationLevels(181).empty());
}

// The declination around a magnetic pole: the direction from the pole, which runs through every
// value and jumps from +180 to -180 along the ray pointing west of it.
double AroundPole(double lon, double lat) {
    return std::atan2(lat - 0.3, lon - 0.7) * 180 / std::numbers::pi;
}

// How far a line's points stray from the direction of their level, counting only points more
// than two steps from the pole (closer in, the linear interpolation is coarse).
double LargestStray(const std::vector<ContourLine>& lines) {
    double largest = 0;
    for (const ContourLine& line : lines)
        for (const GeoPoint& p : line.Points)
            if (std::hypot(p.Longitude - 0.7, p.Latitude - 0.3) > 2)
                largest = std::max(largest, std::fabs(WrappedAngle(
                                                AroundPole(p.Longitude, p.Latitude) - line.Level)));
    return largest;
}

TEST(ContourDeclination, LinesAroundAPoleRunOutFromItWithoutABundleAlongTheJump) {
    const GridLayout layout = Layout(-10, 10, 21, 21, 1);
    const std::vector<double> declination = Field(layout, AroundPole);
    const std::vector<double> levels = DeclinationLevels(10);

    const std::vector<ContourLine> lines = ContourDeclination(layout, declination, levels);
    EXPECT_LT(LargestStray(lines), 3);
    // Every level once, as one ray from the pole to the edge.
    for (const double level : levels) {
        int count = 0;
        for (const ContourLine& line : lines)
            count += line.Level == level;
        EXPECT_EQ(count, 1) << level;
    }
    // Contoured as plain values, the jump draws every level along the westward ray.
    EXPECT_GT(LargestStray(ContourField(layout, declination, levels)), 90);
}

TEST(ContourDeclination, TheZeroLineLiesBetweenNeighboursOfOppositeSign) {
    const GridLayout layout = Layout(-30, 20, 31, 21, 2);
    const std::vector<double> declination =
        Field(layout, [](double lon, double lat) { return 0.8 * lon + 0.3 * lat + 2.5; });
    const std::vector<double> levels = {0};
    const std::vector<ContourLine> lines = ContourDeclination(layout, declination, levels);
    ASSERT_FALSE(lines.empty());
    const auto at = [&](double lon, double lat) {
        const int c = static_cast<int>(std::lround(lon / layout.Step - layout.FirstLonIndex));
        const int r = static_cast<int>(std::lround(layout.FirstLatIndex - lat / layout.Step));
        return declination[static_cast<std::size_t>(r) * layout.Columns + c];
    };
    for (const ContourLine& line : lines) {
        for (const GeoPoint& p : line.Points) {
            // On a row or a column of nodes, between two neighbours on it.
            const double fc = p.Longitude / layout.Step;
            const double fr = p.Latitude / layout.Step;
            const bool onRow = std::fabs(fr - std::round(fr)) < 1e-5;
            const bool onColumn = std::fabs(fc - std::round(fc)) < 1e-5;
            ASSERT_TRUE(onRow || onColumn) << p.Longitude << " " << p.Latitude;
            const double a = onRow ? at(std::floor(fc) * layout.Step, std::round(fr) * layout.Step)
                                   : at(std::round(fc) * layout.Step, std::floor(fr) * layout.Step);
            const double b = onRow ? at(std::ceil(fc) * layout.Step, std::round(fr) * layout.Step)
                                   : at(std::round(fc) * layout.Step, std::ceil(fr) * layout.Step);
            EXPECT_LE(a * b, 1e-6) << p.Longitude << " " << p.Latitude;
        }
    }
}

struct SplitCase {
    const char* Name;
    std::vector<GeoPoint> Line;
    std::vector<std::vector<GeoPoint>> Parts;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.Name;
}

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, LinesBeyond180AreCutThereAndBroughtBackWest) {
    const SplitCase& c = GetParam();
    const std::vector<ContourLine> parts = SplitAt180({{5, c.Line}});
    ASSERT_EQ(parts.size(), c.Parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].Level, 5);
        ASSERT_EQ(parts[i].Points.size(), c.Parts[i].size()) << i;
        for (std::size_t j = 0; j < c.Parts[i].size(); ++j) {
            EXPECT_DOUBLE_EQ(parts[i].Points[j].Longitude, c.Parts[i][j].Longitude) << i << j;
            EXPECT_DOUBLE_EQ(parts[i].Points[j].Latitude, c.Parts[i][j].Latitude) << i << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Split,
    testing::Values(
        SplitCase{"west_of_180", {{170, 0}, {175, 1}}, {{{170, 0}, {175, 1}}}},
        SplitCase{"east_of_180", {{181, 0}, {190, 1}}, {{{-179, 0}, {-170, 1}}}},
        SplitCase{"eastward", {{178, 0}, {182, 4}}, {{{178, 0}, {180, 2}}, {{-180, 2}, {-178, 4}}}},
        SplitCase{"westward", {{182, 4}, {178, 0}}, {{{-178, 4}, {-180, 2}}, {{180, 2}, {178, 0}}}},
        SplitCase{"through_a_point_on_180",
                  {{179, 0}, {180, 1}, {181, 2}},
                  {{{179, 0}, {180, 1}}, {{-180, 1}, {-179, 2}}}},
        SplitCase{"back_onto_180",
                  {{181, 2}, {180, 1}, {179, 0}},
                  {{{-179, 2}, {-180, 1}}, {{180, 1}, {179, 0}}}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.Name); });

} // namespace
