// grid_csv_test.cpp - a grid's CSV lines against snprintf's texts of the same values, node by
// node.
#include "grid_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace norvane::calc {
namespace {

std::string Text(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14g", v);
    return text;
}

// Three rows across the 180th meridian at an awkward step, nodes with values of every kind the
// elements take (long fractions, negative, whole, small, zero), and a failed node whose values are
// left empty: every row's text is its lines, as the values' snprintf texts make them.
TEST(GridCsvLines, HoldEachNodesCoordinatesAndValuesAsPrintfWritesThem) {
    std::string error;
    const auto layout = gis::LayoutOf({179.3, -179.3, -0.6, 0.6}, 0.3, error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->Columns, 5);
    const GridCsvLines lines(*layout);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string text = "left from before";
    for (int row = 0; row < layout->Rows; ++row) {
        std::vector<gis::Elements> nodes;
        for (int column = 0; column < layout->Columns; ++column) {
            const double k = row * 10 + column;
            nodes.push_back({-12.345678901234567 * k, 1 / (k + 3), 23456.7890123456 + k, -1e-5 * k,
                             1e13 + k, 0, 99999.999999999995});
        }
        if (row == 1)
            nodes[2].fill(nan);
        lines.RowText(row, nodes, text);
        std::string expected;
        for (int column = 0; column < layout->Columns; ++column) {
            expected += Text(layout->Latitude(row)) + ',' +
                        Text(gis::WrappedLongitude(layout->Longitude(column)));
            for (const double v : nodes[static_cast<std::size_t>(column)])
                expected += ',' + (std::isnan(v) ? "" : Text(v));
            expected += '\n';
        }
        EXPECT_EQ(text, expected) << "row " << row;
    }
}

} // namespace
} // namespace norvane::calc
