// chart_compute_test.cpp - the map's charts computed directly, without Qt, over the library's
// model: the declination's lines held to the field as the isogonic lines are.
#include "chart_compute.h"

#include "call_args.h"
#include "field_elements.h"
#include "model_call.h"
#include "model_call_state.h"
#include "real48.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace {

using namespace norvane;

// Every vertex of a D chart's line that is not marked Blackout lies within 1 degree of its level
// by the library's own call there, and the weak field about the dip poles is marked. Contoured
// from the map's 1-degree grid alone, hundreds of vertices near the south dip pole lay more than
// 5 degrees off.
TEST(ChartCompute, DeclinationLinesAreHeldToTheFieldAndMarkedWhereItIsWeak) {
    ChartRequest request;
    request.Input = {test::ModelDirectory() + "WMM2025.MD", "06/15/2025", Store(0), {}};
    request.Element = ChartElement::D;
    request.Jobs = 2;
    const std::atomic<bool> cancel{false};
    const auto layers = ComputeChart(request, cancel);
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->Problem, "");
    ASSERT_GT(layers->Lines.size(), 30u);

    ModelCallState state;
    const TDateArg date = CutDateArg(request.Input.DateText);
    const TModelArg model = CutModelArg(request.Input.ModelPath);
    int blackout = 0;
    long long checked = 0;
    for (const gis::ContourLine& line : layers->Lines) {
        if (line.Blackout) {
            ++blackout;
            continue;
        }
        for (const gis::GeoPoint& p : line.Points) {
            const double longitude = std::remainder(p.Longitude, 360.0);
            TFieldResult r{};
            RunModelCall(state, r, date, Store(p.Latitude), Store(longitude), Store(0), model);
            ASSERT_EQ(r.Status, '0');
            const double off = std::remainder(MainElementsOf(r).D - line.Level, 360.0);
            EXPECT_LE(std::fabs(off), 1.0)
                << line.Level << " at " << p.Latitude << ", " << p.Longitude;
            ++checked;
        }
    }
    EXPECT_GT(blackout, 0);
    EXPECT_GT(checked, 1000);
}

} // namespace
