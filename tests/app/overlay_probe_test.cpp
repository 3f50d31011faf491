// overlay_probe_test.cpp - the field where the isogonic lines are held to it: grid nodes and a
// point probed just before answered without a call, everything else computed, and over a real
// model the very lines a call at every probe gives.
#include "overlay_probe.h"

#include "compute_overlay.h"
#include "contours.h"
#include "field_elements.h"
#include "real48.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

using norvane::Store;
using norvane::TOverlayProbe;
using norvane::gis::FieldSample;
using norvane::gis::GridLayout;

// Round the whole Earth at 1 degree, 2 N to 2 S: columns 0 and 360 are 180 W and 180 E.
GridLayout SmallGrid() {
    GridLayout g;
    g.Step = 1;
    g.FirstLatIndex = 2;
    g.FirstLonIndex = -180;
    g.Rows = 5;
    g.Columns = 361;
    return g;
}

// A field whose declination is the longitude and whose H is 20000 nT, failing north of 10 N.
TFieldResult MadeUp(Real48 latitude, Real48 longitude) {
    TFieldResult r{};
    const long double lat = norvane::Widen(latitude);
    r.Status = lat > 10 ? '1' : '0';
    const long double d = norvane::Widen(longitude) * 3.14159265358979323846L / 180;
    r.BX = Store(20000 * std::cos(d));
    r.BY = Store(20000 * std::sin(d));
    r.BZ = Store(30000);
    return r;
}

TEST(OverlayProbe, NodesAndTheLastPointAreAnsweredWithoutACall) {
    const GridLayout g = SmallGrid();
    // The nodes' own samples, told apart from the field's: D is the node's index, H 1000 more.
    std::vector<double> d(static_cast<std::size_t>(g.Nodes())), h(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        d[i] = static_cast<double>(i);
        h[i] = 1000.0 + static_cast<double>(i);
    }
    d[2 * 361 + 10] = NAN; // a node whose record failed: 0 N 170 W
    h[2 * 361 + 10] = NAN;
    enum class From { Node, Field, Failed };
    struct Case {
        double Latitude, Longitude;
        From Source;
        int Row, Column; // From::Node: the node whose sample it is
        long Calls;      // evaluator calls so far
    };
    const Case cases[] = {
        {2, -180, From::Node, 0, 0, 0},
        {0, 180, From::Node, 2, 360, 0},
        {-2, 37, From::Node, 4, 217, 0},
        {1 + 1e-15, 5, From::Node, 1, 185, 0},       // the same Real48 as the node's latitude
        {0, -170, From::Failed, 0, 0, 0},            // the node's own failed record, not a call
        {1 + 1e-9, 5, From::Field, 0, 0, 1},         // another Real48: between the nodes
        {1 + 1e-9, 5, From::Field, 0, 0, 1},         // the point just probed
        {1 + 1e-9, 5 + 1e-16, From::Field, 0, 0, 1}, // the same Real48s again
        {0.5, 5, From::Field, 0, 0, 2},
        {1 + 1e-9, 5, From::Field, 0, 0, 3}, // no longer the last one
        {-3, 5, From::Field, 0, 0, 4},       // outside the grid
        {20, 5, From::Failed, 0, 0, 5},      // the field fails there
        {20, 5, From::Failed, 0, 0, 5},
        {0.25, 180.5, From::Field, 0, 0, 6}, // beyond the grid's columns
    };
    long calls = 0;
    TOverlayProbe probe(g, d, h, [&calls](Real48 latitude, Real48 longitude) {
        ++calls;
        return MadeUp(latitude, longitude);
    });
    for (const Case& c : cases) {
        const FieldSample s = probe(c.Latitude, c.Longitude);
        FieldSample expected{NAN, NAN};
        if (c.Source == From::Node) {
            const double i = c.Row * 361.0 + c.Column;
            expected = {i, 1000 + i};
        } else if (c.Source == From::Field) {
            const norvane::MainElements m =
                norvane::MainElementsOf(MadeUp(Store(c.Latitude), Store(c.Longitude)));
            expected = {m.D, m.H};
        }
        const auto same = [](double a, double b) {
            return a == b || (std::isnan(a) && std::isnan(b));
        };
        EXPECT_TRUE(same(s.D, expected.D) && same(s.H, expected.H))
            << c.Latitude << " " << c.Longitude << ": " << s.D << " " << s.H;
        EXPECT_EQ(calls, c.Calls) << c.Latitude << " " << c.Longitude;
        EXPECT_EQ(probe.Evaluated(), calls);
    }

    // Without the nodes' samples, every point but the last one is computed.
    calls = 0;
    TOverlayProbe bare(g, {}, {}, [&calls](Real48 latitude, Real48 longitude) {
        ++calls;
        return MadeUp(latitude, longitude);
    });
    bare(2, -180);
    bare(2, -180);
    bare(0, 180);
    EXPECT_EQ(calls, 2);
}

// IGRF 2025 on the map's grid: the lines held to the field through the probe are exactly those a
// call at every probed point gives, with fewer calls.
TEST(OverlayProbe, HoldsTheLinesExactlyAsACallAtEveryPointWould) {
    norvane::OverlayRequest request;
    request.Input = {norvane::test::ModelDirectory() + "IGRF2025.MD", "06/15/2025", Store(0), {}};
    request.ByLibraryRows = true;
    const std::atomic<bool> cancel{false};
    const auto layers = norvane::ComputeOverlay(request, cancel);
    ASSERT_TRUE(layers);
    std::vector<double> d(layers->Records.size(), NAN), h(layers->Records.size(), NAN);
    for (std::size_t i = 0; i < d.size(); ++i)
        if (layers->Records[i].Status == '0') {
            const norvane::MainElements m = norvane::MainElementsOf(layers->Records[i]);
            d[i] = m.D;
            h[i] = m.H;
        }
    const auto lines =
        norvane::gis::ContourDeclination(layers->Layout, d, norvane::gis::DeclinationLevels(10));
    const norvane::gis::EvaluatorFactory engine =
        norvane::LibraryEvaluators(request.Input, request.Input.DateText);

    long calls = 0;
    norvane::gis::NodeEvaluator each = engine();
    const auto plain = norvane::gis::FitDeclinationLines(
        layers->Layout, lines,
        [&](double latitude, double longitude) {
            ++calls;
            const TFieldResult r = each(Store(latitude), Store(longitude));
            if (r.Status != '0')
                return FieldSample{NAN, NAN};
            const norvane::MainElements m = norvane::MainElementsOf(r);
            return FieldSample{m.D, m.H};
        },
        d, h);
    TOverlayProbe probe(layers->Layout, d, h, engine());
    const auto held = norvane::gis::FitDeclinationLines(
        layers->Layout, lines,
        [&probe](double latitude, double longitude) { return probe(latitude, longitude); }, d, h);

    ASSERT_EQ(held.size(), plain.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i].Level, plain[i].Level);
        EXPECT_EQ(held[i].Blackout, plain[i].Blackout);
        ASSERT_EQ(held[i].Points.size(), plain[i].Points.size()) << i;
        for (std::size_t p = 0; p < held[i].Points.size(); ++p) {
            EXPECT_EQ(held[i].Points[p].Latitude, plain[i].Points[p].Latitude);
            EXPECT_EQ(held[i].Points[p].Longitude, plain[i].Points[p].Longitude);
        }
    }
    // The lines agree with ComputeOverlay's own.
    EXPECT_EQ(held.size(), layers->Isogonic.size());
    EXPECT_GT(calls, 0);
    EXPECT_LT(probe.Evaluated(), calls);
}

} // namespace
