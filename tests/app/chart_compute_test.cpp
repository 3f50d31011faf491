// chart_compute_test.cpp - the map's charts computed directly, without Qt, over the library's
// model: the declination's lines held to the field as the isogonic lines are.
#include "chart_compute.h"

#include "call_args.h"
#include "field_elements.h"
#include "model_call.h"
#include "model_call_state.h"
#include "real48.h"
#include "scratch_files.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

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

// What a chart draws, every coordinate to the last bit: its lines, zones, mask and tracks.
std::string Drawn(const ChartLayers& layers) {
    std::ostringstream text;
    text.precision(17);
    for (const gis::ContourLine& line : layers.Lines) {
        text << "line " << line.Level << ' ' << line.Blackout;
        for (const gis::GeoPoint& p : line.Points)
            text << ' ' << p.Latitude << ',' << p.Longitude;
        text << '\n';
    }
    for (const auto* zones : {&layers.Zones, &layers.Mask})
        for (const gis::FieldZone& zone : *zones)
            for (const gis::ZonePolygon& polygon : zone.Polygons)
                for (const auto& ring : polygon.Rings) {
                    text << "zone " << zone.Name;
                    for (const gis::GeoPoint& p : ring)
                        text << ' ' << p.Latitude << ',' << p.Longitude;
                    text << '\n';
                }
    for (const PoleTrack& track : layers.Tracks)
        for (std::size_t i = 0; i < track.Years.size(); ++i)
            text << "pole " << track.Kind << ' ' << track.Years[i] << ' '
                 << track.Positions[i].Latitude << ',' << track.Positions[i].Longitude << '\n';
    return text.str();
}

// The model file replaced (as a package upgrade replaces it) once the chart's first grid row is
// read: the rest of the grid, the states that hold D's lines to the field, the zones' grid, the
// annual change a year on and the poles' years all take the file as the chart first read it, so
// the chart is the old file's alone, as when nothing replaced it.
TEST(ChartCompute, AModelFileReplacedDuringTheChartGivesNoPartTheNewModel) {
    struct Case {
        ChartElement Element;
        bool ZonesAndPoles;
    };
    for (const Case c : {Case{ChartElement::D, true}, Case{ChartElement::DDot, false}}) {
        const std::string dir = test::FreshDirectory();
        const std::string model = dir + "WMM2025.MD", next = dir + "next.MD";
        std::filesystem::copy_file(test::ModelDirectory() + "WMM2025.MD", model);
        std::filesystem::copy_file(test::ModelDirectory() + "IGRF2025.MD", next);
        ChartRequest request;
        request.Input = {model, "06/15/2026", Store(0), {}};
        request.Element = c.Element;
        request.Zones = request.Poles = c.ZonesAndPoles;
        request.Later = RateDate{"06/15/2027", 1};
        request.Jobs = 1; // the first row's state reads the file before any other state
        const std::atomic<bool> cancel{false};
        const auto unchanged = ComputeChart(request, cancel);
        bool replaced = false;
        const auto replacedDuring = ComputeChart(request, cancel, [&](int) {
            if (!replaced)
                std::filesystem::rename(next, model);
            replaced = true;
        });
        const auto afterwards = ComputeChart(request, cancel);
        ASSERT_TRUE(unchanged && replacedDuring && afterwards);
        ASSERT_EQ(unchanged->Problem, "");
        ASSERT_FALSE(unchanged->Lines.empty());
        EXPECT_TRUE(Drawn(*unchanged) == Drawn(*replacedDuring)) << ChartElementName(c.Element);
        // A chart after the replacement reads the new file.
        EXPECT_FALSE(Drawn(*unchanged) == Drawn(*afterwards)) << ChartElementName(c.Element);
    }
}

} // namespace

namespace {

// An official file chosen for the map: the element's lines, the zones and the poles' tracks come
// from it at its full degree, over the years it is meant for; one that does not read says why.
TEST(ChartCompute, AnOfficialFileGivesTheLinesZonesAndPolesOverItsOwnYears) {
    ChartRequest request;
    request.Input = {test::ModelDirectory() + "IGRF2025.MD", "06/15/2025", Store(0),
                     test::ModelDirectory() + "IGRF14.shc"};
    request.Element = ChartElement::D;
    request.Zones = true;
    request.Poles = true;
    request.Jobs = 2;
    const std::atomic<bool> cancel{false};
    const auto full = ComputeChart(request, cancel);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->Problem, "");
    EXPECT_GT(full->Lines.size(), 30u);
    EXPECT_EQ(full->Zones.size(), 2u);
    EXPECT_EQ(full->TrackFrom, 1900);
    EXPECT_EQ(full->TrackTo, 2030);
    ASSERT_EQ(full->Tracks.size(), 4u);
    EXPECT_EQ(full->Tracks[0].Years.size(), 131u);
    // The same poles as the library's tables give within a tenth of a degree in 2025 (degree 13
    // against 12, the exact date against the day).
    request.Input.FullModelPath.clear();
    const auto tables = ComputeChart(request, cancel);
    ASSERT_TRUE(tables);
    for (std::size_t t = 0; t < 4; ++t) {
        const auto& a = full->Tracks[t];
        const auto& b = tables->Tracks[t];
        ASSERT_FALSE(a.Years.empty());
        ASSERT_FALSE(b.Years.empty());
        const std::size_t i = static_cast<std::size_t>(2025 - a.Years.front());
        const std::size_t j = static_cast<std::size_t>(2025 - b.Years.front());
        EXPECT_NEAR(a.Positions[i].Latitude, b.Positions[j].Latitude, 0.1) << t;
    }
    // A file that does not read.
    request.Input.FullModelPath = test::ModelDirectory() + "no-such-model.COF";
    const auto missing = ComputeChart(request, cancel);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->Problem, "");
    EXPECT_TRUE(missing->Lines.empty());
}

} // namespace
