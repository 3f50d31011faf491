// grid_layout_test.cpp - reading regions and laying out their nodes at multiples of the step.
#include "grid_layout.h"

#include <gtest/gtest.h>

namespace {

using norvane::gis::LayoutOf;
using norvane::gis::ReadRegion;
using norvane::gis::ThinLayoutError;

struct LayoutCase {
    const char* Region;
    double Step;
    double FirstLon, LastLon, NorthLat, SouthLat;
    int Columns, Rows;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.Region << " step " << c.Step;
}

class NodeLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(NodeLayout, NodesAreTheMultiplesOfTheStepWithBothEndsIncluded) {
    const LayoutCase& c = GetParam();
    std::string error;
    const auto region = ReadRegion(c.Region, error);
    ASSERT_TRUE(region) << error;
    const auto layout = LayoutOf(*region, c.Step, error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->Columns, c.Columns);
    EXPECT_EQ(layout->Rows, c.Rows);
    EXPECT_DOUBLE_EQ(layout->Longitude(0), c.FirstLon);
    EXPECT_DOUBLE_EQ(layout->Longitude(layout->Columns - 1), c.LastLon);
    EXPECT_DOUBLE_EQ(layout->Latitude(0), c.NorthLat);
    EXPECT_DOUBLE_EQ(layout->Latitude(layout->Rows - 1), c.SouthLat);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, NodeLayout,
    testing::Values(LayoutCase{"-180/180/-90/90", 1, -180, 180, 90, -90, 361, 181},
                    LayoutCase{"-180/180/-90/90", 0.1, -180, 180, 90, -90, 3601, 1801},
                    LayoutCase{"-180/180/-90/90", 0.25, -180, 180, 90, -90, 1441, 721},
                    // ends that are not multiples: the multiples inside
                    LayoutCase{"-10.3/10.3/-0.5/2.7", 1, -10, 10, 2, 0, 21, 3},
                    // crossing the 180th meridian: eastward beyond 180
                    LayoutCase{"170/-170/-10/10", 5, 170, 190, 10, -10, 5, 5},
                    // a step that does not divide the range
                    LayoutCase{"0/10/0/10", 3, 0, 9, 9, 0, 4, 4},
                    LayoutCase{"+1e-1/0.3/0/0.2", 0.1, 0.1, 0.3, 0.2, 0, 3, 3}));

TEST(RegionText, WrongRegionsAreRefusedWithAReason) {
    for (const char* text :
         {"", "1/2/3", "1/2/3/4/5", "a/2/3/4", "-180/180/-90/", "-181/180/-90/90", "0/0/0/10",
          "0/10/10/0", "0/10/5/5", "0/10/-91/0", "0/10/0/90.5", "0/10/0/1e999", "0 /10/0/5"}) {
        std::string error;
        EXPECT_FALSE(ReadRegion(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(RegionText, StepsWithoutNodesOrTooManyAreRefused) {
    std::string error;
    const auto region = ReadRegion("0.2/0.8/0.2/0.8", error);
    ASSERT_TRUE(region);
    EXPECT_FALSE(LayoutOf(*region, 1, error)); // no whole degree inside
    // One row or one column: nothing to draw a line through, nothing between two nodes.
    for (const char* text : {"0/10/5/5.5", "0/0.5/0/10"}) {
        const auto thin = ReadRegion(text, error);
        ASSERT_TRUE(thin) << text;
        error.clear();
        const auto layout = LayoutOf(*thin, 1, error);
        ASSERT_TRUE(layout) << text; // a grid of values may be one row; its files may not
        error = ThinLayoutError(*layout);
        EXPECT_NE(error.find("at least 2 of each"), std::string::npos) << text << ": " << error;
    }
    const auto band = ReadRegion("-180/180/0/1", error);
    EXPECT_FALSE(LayoutOf(*band, 1e-5, error)); // 36 million nodes a row

    EXPECT_FALSE(LayoutOf(*region, 0, error));    // no step
    EXPECT_FALSE(LayoutOf(*region, -0.1, error)); // no step
    const auto world = ReadRegion("-180/180/-90/90", error);
    EXPECT_FALSE(LayoutOf(*world, 0.001, error)); // 65 billion nodes
    EXPECT_TRUE(LayoutOf(*world, 0.01, error));   // 650 million
    // Steps so small that the nodes' indices pass every integer, over the world and over a
    // region narrow enough to hold few of them.
    EXPECT_FALSE(LayoutOf(*world, 1e-300, error));
    const auto narrow = ReadRegion("179/179.00000000000006/50/50.00000000000002", error);
    ASSERT_TRUE(narrow);
    EXPECT_FALSE(LayoutOf(*narrow, 1e-18, error)); // 32769 x 16385 nodes, indices past 10^20
}

} // namespace
