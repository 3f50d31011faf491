// run_estimate_test.cpp - the estimates before a run: the vertices its lines will have, the
// levels contoured a share at a time giving the same lines, and the limits' message.
#include "contours.h"
#include "run_estimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

using namespace norvane::gis;

GridLayout World(double step) {
    GridLayout layout;
    layout.Step = step;
    layout.FirstLonIndex = static_cast<long long>(-180 / step);
    layout.FirstLatIndex = static_cast<long long>(87 / step);
    layout.Columns = static_cast<int>(360 / step) + 1;
    layout.Rows = static_cast<int>(174 / step) + 1;
    return layout;
}

// A declination that winds once round the world and swings with latitude, with its jump at
// ±180 degrees and a pole-like twist where it turns fast.
std::vector<double> Declination(const GridLayout& layout) {
    std::vector<double> values;
    for (int r = 0; r < layout.Rows; ++r)
        for (int c = 0; c < layout.Columns; ++c) {
            const double lon = layout.Longitude(c), lat = layout.Latitude(r);
            values.push_back(WrappedAngle(lon + 40 * std::sin(lat * M_PI / 60)));
        }
    return values;
}

long long Sum(const std::vector<long long>& v) {
    long long s = 0;
    for (const long long x : v)
        s += x;
    return s;
}

long long Vertices(const std::vector<ContourLine>& lines) {
    long long n = 0;
    for (const ContourLine& line : lines)
        n += static_cast<long long>(line.Points.size());
    return n;
}

TEST(LineEstimate, CrossingsCountTheVerticesTheLinesGet) {
    const GridLayout layout = World(2);
    const std::vector<double> d = Declination(layout);
    for (const double interval : {1.0, 10.0}) {
        const std::vector<double> levels = DeclinationLevels(interval);
        const long long estimated = Sum(DeclinationCrossings(layout, d, levels));
        const long long drawn = Vertices(ContourDeclination(layout, d, levels));
        EXPECT_GT(drawn, 0);
        EXPECT_NEAR(static_cast<double>(estimated) / drawn, 1.0, 0.1) << interval;
    }
}

// A field that does not wrap (an intensity), with a hole of unknown nodes: the crossings count
// the vertices its lines get, for levels far apart and close together.
TEST(LineEstimate, CrossingsOfAnyOtherElementCountTheVerticesTheLinesGet) {
    const GridLayout layout = World(2);
    std::vector<double> f;
    for (int r = 0; r < layout.Rows; ++r)
        for (int c = 0; c < layout.Columns; ++c) {
            const double lon = layout.Longitude(c), lat = layout.Latitude(r);
            const bool hole = std::abs(lat) < 10 && std::abs(lon) < 20;
            f.push_back(hole ? NAN
                             : 45000 + 20000 * std::sin(lat * M_PI / 90) +
                                   3000 * std::cos(lon * M_PI / 45));
        }
    for (const double interval : {500.0, 5000.0}) {
        std::vector<double> levels;
        for (double level = 20000; level <= 70000; level += interval)
            levels.push_back(level);
        const long long estimated = Sum(ValueCrossings(layout, f, levels));
        const long long drawn = Vertices(ContourField(layout, f, levels));
        EXPECT_GT(drawn, 0);
        EXPECT_NEAR(static_cast<double>(estimated) / drawn, 1.0, 0.1) << interval;
    }
}

// The declination's lines (--isogonic, --contours D) and any other element's (--contours F).
std::vector<double> Intensity(const GridLayout& layout) {
    std::vector<double> values;
    for (int r = 0; r < layout.Rows; ++r)
        for (int c = 0; c < layout.Columns; ++c)
            values.push_back(45000 + 20000 * std::sin(layout.Latitude(r) * M_PI / 90) +
                             3000 * std::cos(layout.Longitude(c) * M_PI / 45));
    return values;
}

TEST(LineEstimate, LevelsContouredAShareAtATimeGiveTheSameLines) {
    const GridLayout layout = World(2);
    std::vector<double> fieldLevels;
    for (double level = 25000; level <= 65000; level += 100)
        fieldLevels.push_back(level);
    for (const bool declination : {true, false}) {
        SCOPED_TRACE(declination ? "declination" : "intensity");
        const std::vector<double> d = declination ? Declination(layout) : Intensity(layout);
        const std::vector<double> levels = declination ? DeclinationLevels(1) : fieldLevels;
        const auto contour = [&](std::span<const double> some) {
            return declination ? ContourDeclination(layout, d, some)
                               : ContourField(layout, d, some);
        };
        const std::vector<long long> vertices = declination
                                                    ? DeclinationCrossings(layout, d, levels)
                                                    : ValueCrossings(layout, d, levels);
        const auto batches = LevelBatches(vertices, 5000);
        ASSERT_GT(batches.size(), 5u);
        std::vector<ContourLine> parts;
        std::size_t next = 0;
        for (const auto& [first, last] : batches) {
            EXPECT_EQ(first, next);
            next = last;
            long long held = 0;
            for (std::size_t i = first; i < last; ++i)
                held += vertices[i];
            EXPECT_TRUE(held <= 5000 || last - first == 1);
            for (ContourLine& line :
                 contour(std::span<const double>(levels.data() + first, last - first)))
                parts.push_back(std::move(line));
        }
        EXPECT_EQ(next, levels.size());
        std::vector<ContourLine> whole = contour(levels);
        const auto key = [](const ContourLine& l) {
            return std::make_tuple(l.Level, l.Points.front().Longitude, l.Points.front().Latitude,
                                   l.Points.size());
        };
        const auto byKey = [&](const ContourLine& a, const ContourLine& b) {
            return key(a) < key(b);
        };
        std::sort(parts.begin(), parts.end(), byKey);
        std::sort(whole.begin(), whole.end(), byKey);
        ASSERT_EQ(parts.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i)
            EXPECT_EQ(key(parts[i]), key(whole[i]));
    }
}

struct LimitCase {
    const char* Name;
    RunEstimate Estimate;
    const char* Message; // "" when within the limits
};

class Limits : public testing::TestWithParam<LimitCase> {};

TEST_P(Limits, ARunOverThemIsToldWhichAndByHowMuch) {
    const LimitCase& c = GetParam();
    const std::string message = OverLimits(c.Estimate, RunLimits{});
    if (*c.Message == '\0') {
        EXPECT_EQ(message, "");
        EXPECT_EQ(OverLimits(c.Estimate, RunLimits{}, "a coarser --step"), "");
    } else {
        EXPECT_NE(message.find(c.Message), std::string::npos) << message;
        EXPECT_NE(message.find(std::string(kSmallerRun) + " makes it smaller, and --force runs it "
                                                          "as it is"),
                  std::string::npos)
            << message;
        // A mode with fewer ways to make the run smaller names only those.
        const std::string zones = OverLimits(c.Estimate, RunLimits{}, "a coarser --step");
        EXPECT_NE(zones.find(c.Message), std::string::npos) << zones;
        EXPECT_NE(zones.find("; a coarser --step makes it smaller, and --force runs it as it is"),
                  std::string::npos)
            << zones;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Limits,
    testing::Values(LimitCase{"within", {1'000'000, 1e8, 5e8}, ""},
                    LimitCase{"nodes", {60'000'000, 1e8, 5e8}, "60.0 million nodes (limit 50.0"},
                    LimitCase{"memory", {1000, 3.5e9, 1e3}, "3.5 GB of memory (limit 2.0 GB)"},
                    LimitCase{"file", {1000, 1e8, 2.17e9}, "a 2.2 GB file (limit 1.0 GB)"},
                    LimitCase{
                        "all", {500'000'000, 5e10, 6e10}, "nodes (limit 50.0 million), 50.0 GB"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Held to the sizes of real files: a 1 degree world grid's CSV is 7,884,696 bytes.
TEST(GridEstimate, ACsvFileIsEstimatedNearItsSize) {
    GridLayout layout = World(1);
    layout.FirstLatIndex = 90;
    layout.Rows = 181;
    EXPECT_NEAR(EstimateGridFile(layout, ".csv", 4).OutputBytes, 7'884'696, 0.05 * 7'884'696);
    EXPECT_LT(EstimateGridFile(layout, ".tif", 4).OutputBytes, 4e6);
}

} // namespace
