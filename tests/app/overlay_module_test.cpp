// overlay_module_test.cpp - the map's lines and charts asked of zelkori-lines.so by a program
// whose directory holds no such module: no crash, no lines, and the reason for the legend.
#include "overlay_module.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace norvane;

// This test program is built into a directory of its own, without the module beside it.
TEST(OverlayModule, MissingItGivesNoLinesAndSaysWhy) {
    OverlayRequest request;
    request.Input = {"/nowhere/IGRF2025.MD", "06/15/2025", Real48{}, {}};
    request.AnnualChange = true;
    request.Engine = LibraryEvaluators;
    std::atomic<bool> cancel{false};
    const auto layers = ComputeOverlayInModule(request, cancel, {});
    ASSERT_TRUE(layers);
    EXPECT_TRUE(layers->Isogonic.empty());
    EXPECT_TRUE(layers->HasAnnualChange);
    EXPECT_EQ(layers->Problem.rfind("the map's lines need ", 0), 0u) << layers->Problem;
    EXPECT_NE(layers->Problem.find("zelkori-lines.so: "), std::string::npos) << layers->Problem;

    ChartRequest chart;
    chart.Input = request.Input;
    const auto charts = ComputeChartInModule(chart, cancel);
    ASSERT_TRUE(charts);
    EXPECT_TRUE(charts->Lines.empty());
    EXPECT_EQ(charts->Problem, layers->Problem);
}

} // namespace
