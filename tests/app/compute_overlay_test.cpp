// compute_overlay_test.cpp - the map's lines computed directly, without Qt, over a made-up field
// whose lines lie where the test can tell: the isogonic lines on meridians, the annual change
// lines on parallels.
#include "compute_overlay.h"

#include "full_model_overlay.h"
#include "real48.h"
#include "scratch_files.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace {

using norvane::ComputeOverlay;
using norvane::OverlayInput;
using norvane::OverlayLayers;
using norvane::OverlayRequest;

constexpr long long kNodes = 361 * 175;
constexpr double kRadians = std::numbers::pi / 180;

// A field of 20000 nT horizontal intensity (1000 nT south of 80 S, where the compass is
// unreliable) whose declination is a quarter of the longitude at "now" and grows by the latitude
// in minutes of arc to "later", a year on. Counts its calls; fails every node with Fail when set.
struct MadeUpField {
    std::atomic<long long> Calls{0};
    char Fail = 0;

    norvane::OverlayEngine Engine() {
        return [this](const OverlayInput&, const std::string& dateText) {
            const bool later = dateText == "later";
            return [this, later]() -> norvane::gis::NodeEvaluator {
                return [this, later](Real48 latitude, Real48 longitude) {
                    ++Calls;
                    const double lat = static_cast<double>(norvane::Widen(latitude));
                    const double lon = static_cast<double>(norvane::Widen(longitude));
                    TFieldResult r{};
                    r.Status = Fail ? Fail : '0';
                    const double d = lon / 4 + (later ? lat / 60 : 0);
                    const double h = lat < -80 ? 1000 : 20000;
                    r.Variation = norvane::Store(d);
                    r.BX = norvane::Store(h * std::cos(d * kRadians));
                    r.BY = norvane::Store(h * std::sin(d * kRadians));
                    r.BZ = norvane::Store(30000);
                    return r;
                };
            };
        };
    }

    OverlayRequest Request(bool annualChange) {
        OverlayRequest request;
        request.Input = {"/nowhere/MADE2025.MD", "now", norvane::Store(0), {}};
        request.AnnualChange = annualChange;
        request.Later = norvane::RateDate{"later", 1};
        request.Engine = Engine();
        return request;
    }
};

// The isogonic lines' vertices next to the weak field (south of 80 S here) are held to the field
// once more each (gis::FitDeclinationLines): at most this many calls on top of the nodes'.
constexpr long long kLineProbes = 400;

void ExpectNodeCalls(long long calls, long long nodeCalls, bool isogonic, const char* name = "") {
    EXPECT_GE(calls, nodeCalls) << name;
    EXPECT_LE(calls, nodeCalls + (isogonic ? kLineProbes : 0)) << name;
}

TEST(ComputeOverlay, TracesTheLinesWhereTheFieldPutsThem) {
    MadeUpField field;
    std::atomic<bool> cancel{false};
    std::vector<int> progress;
    const auto layers =
        ComputeOverlay(field.Request(true), cancel, [&](int p) { progress.push_back(p); });
    ASSERT_TRUE(layers);
    ExpectNodeCalls(field.Calls, 2 * kNodes, true);
    EXPECT_EQ(layers->Problem, "");
    ASSERT_EQ(static_cast<long long>(layers->Records.size()), kNodes);

    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_LE(progress.front(), 1);

    const norvane::gis::GridLayout& g = layers->Layout;
    for (int row = 0; row < g.Rows; ++row)
        EXPECT_EQ(layers->Weak[static_cast<std::size_t>(row) * g.Columns], g.Latitude(row) < -80)
            << g.Latitude(row);

    // Declination lon / 4: a line every 10 degrees from 40 W to 40 E, each on its meridian, its
    // pieces where the field is weak marked.
    std::set<double> levels;
    for (const auto& line : layers->Isogonic) {
        levels.insert(line.Level);
        for (const auto& p : line.Points) {
            ASSERT_NEAR(p.Longitude, 4 * line.Level, 1e-3) << line.Level;
            if (!line.Blackout) { // the pieces where the field is weak are marked
                ASSERT_GT(p.Latitude, -81) << line.Level;
            }
        }
    }
    EXPECT_EQ(levels, (std::set<double>{-40, -30, -20, -10, 0, 10, 20, 30, 40}));

    // Annual change lat minutes a year: a line every 5 minutes on its parallel, none where the
    // field is weak.
    ASSERT_TRUE(layers->HasAnnualChange);
    std::set<double> changes;
    for (const auto& line : layers->AnnualChange) {
        changes.insert(line.Level);
        for (const auto& p : line.Points) {
            ASSERT_NEAR(p.Latitude, line.Level, 0.01) << line.Level;
            ASSERT_GE(p.Latitude, -80);
        }
    }
    EXPECT_TRUE(changes.count(-75) && changes.count(0) && changes.count(85));
    EXPECT_FALSE(changes.count(-85));
}

TEST(ComputeOverlay, UsesTheBaseAgainOnlyForTheSameInput) {
    MadeUpField field;
    std::atomic<bool> cancel{false};
    const std::shared_ptr<const OverlayLayers> base = ComputeOverlay(field.Request(false), cancel);
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->HasAnnualChange);
    ExpectNodeCalls(field.Calls, kNodes, true);

    struct Case {
        const char* Name;
        const char* Date;
        long long Calls; // for the annual change on top of base
    };
    for (const Case& c :
         {Case{"same input", "now", kNodes}, Case{"another date", "then", 2 * kNodes}}) {
        field.Calls = 0;
        OverlayRequest request = field.Request(true);
        request.Input.DateText = c.Date;
        request.Base = base;
        const auto layers = ComputeOverlay(request, cancel);
        ASSERT_TRUE(layers) << c.Name;
        // The same input reuses the base's lines: no probe for them.
        ExpectNodeCalls(field.Calls, c.Calls, c.Calls != kNodes, c.Name);
        EXPECT_EQ(layers->Input.DateText, c.Date) << c.Name;
        EXPECT_TRUE(layers->HasAnnualChange) << c.Name;
        EXPECT_FALSE(layers->AnnualChange.empty()) << c.Name;
        EXPECT_EQ(layers->Isogonic.size(), base->Isogonic.size()) << c.Name;
    }
}

TEST(ComputeOverlay, AnAnnualChangeWithoutADateAYearOnHasNoLines) {
    MadeUpField field;
    std::atomic<bool> cancel{false};
    OverlayRequest request = field.Request(true);
    request.Later.reset();
    const auto layers = ComputeOverlay(request, cancel);
    ASSERT_TRUE(layers);
    ExpectNodeCalls(field.Calls, kNodes, true);
    EXPECT_TRUE(layers->HasAnnualChange);
    EXPECT_TRUE(layers->AnnualChange.empty());
    EXPECT_FALSE(layers->Isogonic.empty());
}

TEST(ComputeOverlay, StopsWithinARowOnceCancelled) {
    MadeUpField field;
    std::atomic<bool> cancel{false};
    int reports = 0;
    const auto layers = ComputeOverlay(field.Request(true), cancel, [&](int) {
        if (++reports == 3)
            cancel = true;
    });
    EXPECT_FALSE(layers);
    EXPECT_EQ(reports, 3);
    EXPECT_LE(field.Calls, 3 * 361);
}

TEST(ComputeOverlay, SaysWhyWhenNoNodeCanBeComputed) {
    const std::filesystem::path there =
        std::filesystem::temp_directory_path() / "compute_overlay_test_THERE2025.MD";
    std::ofstream(there) << "not a model\n";
    struct Case {
        char Status;
        std::string Path;
        std::string Problem;
    };
    for (const Case& c : {Case{'1', "/nowhere/NOPE2025.MD", "model file NOPE2025.MD not found"},
                          Case{'1', there.string(), "Model file invalid"},
                          Case{'2', "/nowhere/NOPE2025.MD", "Data error"}}) {
        MadeUpField field;
        field.Fail = c.Status;
        std::atomic<bool> cancel{false};
        OverlayRequest request = field.Request(true);
        request.Input.ModelPath = c.Path;
        const auto layers = ComputeOverlay(request, cancel);
        ASSERT_TRUE(layers);
        EXPECT_EQ(layers->Problem, c.Problem) << c.Status << " " << c.Path;
        EXPECT_TRUE(layers->Isogonic.empty());
        EXPECT_TRUE(layers->AnnualChange.empty());
        EXPECT_TRUE(layers->HasAnnualChange);
    }
    std::filesystem::remove(there);
}

// The program computes the grid by the library's row engine: the same records byte for byte as
// ZELKORC's node by node, and so the same lines, at a height with the annual change, and for a
// missing model file.
TEST(ComputeOverlay, TheLibraryRowEngineGivesZelkorcsRecordsAndLines) {
    struct Case {
        const char* Model;
        const char* Date;
        double Elevation;
        bool AnnualChange;
    };
    const Case cases[] = {
        {"WMM2025.MD", "06/15/2026", 350, true},
        {"NOSUCH2000.MD", "06/15/2025", 0, false},
    };
    for (const Case& c : cases) {
        OverlayRequest request;
        request.Input = {
            norvane::test::ModelDirectory() + c.Model, c.Date, norvane::Store(c.Elevation), {}};
        request.AnnualChange = c.AnnualChange;
        request.Later = norvane::RateDate{"06/15/2027", 1};
        std::atomic<bool> cancel{false};
        const auto nodes = ComputeOverlay(request, cancel);
        request.ByLibraryRows = true;
        request.Jobs = 2;
        const auto rows = ComputeOverlay(request, cancel);
        ASSERT_TRUE(nodes && rows) << c.Model;
        ASSERT_EQ(rows->Records.size(), static_cast<std::size_t>(kNodes)) << c.Model;
        ASSERT_EQ(nodes->Records.size(), rows->Records.size()) << c.Model;
        // A failed node's other fields hold what the state kept from earlier calls (ZELKORC's
        // from the whole process's): only its status is the lines' business.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < rows->Records.size(); ++i) {
            const TFieldResult& a = nodes->Records[i];
            const TFieldResult& b = rows->Records[i];
            if (a.Status != b.Status ||
                (a.Status == '0' && std::memcmp(&a, &b, sizeof(TFieldResult)) != 0))
                ++differing;
        }
        EXPECT_EQ(differing, 0u) << c.Model;
        EXPECT_EQ(nodes->Problem, rows->Problem) << c.Model;
        EXPECT_EQ(nodes->Weak, rows->Weak) << c.Model;
        const auto expectSameLines = [&](const std::vector<norvane::gis::ContourLine>& expected,
                                         const std::vector<norvane::gis::ContourLine>& actual) {
            ASSERT_EQ(expected.size(), actual.size()) << c.Model;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(expected[i].Level, actual[i].Level) << c.Model;
                EXPECT_EQ(expected[i].Blackout, actual[i].Blackout) << c.Model;
                ASSERT_EQ(expected[i].Points.size(), actual[i].Points.size()) << c.Model;
                for (std::size_t p = 0; p < expected[i].Points.size(); ++p) {
                    EXPECT_EQ(expected[i].Points[p].Longitude, actual[i].Points[p].Longitude);
                    EXPECT_EQ(expected[i].Points[p].Latitude, actual[i].Points[p].Latitude);
                }
            }
        };
        expectSameLines(nodes->Isogonic, rows->Isogonic);
        expectSameLines(nodes->AnnualChange, rows->AnnualChange);
        if (c.AnnualChange) {
            EXPECT_FALSE(rows->AnnualChange.empty()) << c.Model;
        }
        if (std::string(c.Model) == "NOSUCH2000.MD") {
            EXPECT_FALSE(rows->Problem.empty());
        } else {
            EXPECT_FALSE(rows->Isogonic.empty()) << c.Model;
        }
    }
}

// The model file replaced (as a package upgrade replaces it) once the grid's first row is read:
// the rest of the grid, the evaluators that hold the isogonic lines to the field and the annual
// change a year on all take the file as the computation first read it, so the lines are those of
// the old file alone, as when nothing replaced it; so does the annual change computed later over
// layers read before. For the library's tables on the row engine, and for an official file at its
// full degree (each request with an engine of its own, as the map's window makes them).
TEST(ComputeOverlay, AModelFileReplacedDuringTheComputationGivesNoLineTheNewModel) {
    struct Case {
        const char* Model;
        const char* Replacement;
        bool Full;
    };
    for (const Case c :
         {Case{"WMM2025.MD", "IGRF2025.MD", false}, Case{"WMM2025.COF", "WMM2020.COF", true}}) {
        const std::string dir = norvane::test::FreshDirectory();
        const std::string model = dir + c.Model, next = dir + "next";
        std::filesystem::copy_file(norvane::test::ModelDirectory() + c.Model, model);
        std::filesystem::copy_file(norvane::test::ModelDirectory() + c.Replacement, next);
        const auto request = [&](bool annualChange) {
            OverlayRequest r;
            r.Input = {model, "06/15/2026", norvane::Store(0), c.Full ? model : ""};
            r.AnnualChange = annualChange;
            r.Later = norvane::RateDate{"06/15/2027", 1};
            if (c.Full)
                r.Engine = norvane::FullModelEngine(norvane::RegionalSettings{});
            else
                r.ByLibraryRows = true;
            r.Jobs = 1; // the first row's state reads the file before any other state
            return r;
        };
        std::atomic<bool> cancel{false};
        const auto unchanged = ComputeOverlay(request(true), cancel);
        const auto base = ComputeOverlay(request(false), cancel);
        bool replaced = false;
        const auto replacedDuring = ComputeOverlay(request(true), cancel, [&](int) {
            if (!replaced)
                std::filesystem::rename(next, model);
            replaced = true;
        });
        OverlayRequest more = request(true);
        more.Base = base;
        const auto added = ComputeOverlay(more, cancel);
        const auto afterwards = ComputeOverlay(request(true), cancel);
        ASSERT_TRUE(unchanged && base && replacedDuring && added && afterwards) << c.Model;
        ASSERT_EQ(unchanged->Problem, "") << c.Model;
        const auto same = [](const std::vector<norvane::gis::ContourLine>& a,
                             const std::vector<norvane::gis::ContourLine>& b) {
            if (a.size() != b.size())
                return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (a[i].Level != b[i].Level || a[i].Blackout != b[i].Blackout ||
                    a[i].Points.size() != b[i].Points.size() ||
                    !std::equal(a[i].Points.begin(), a[i].Points.end(), b[i].Points.begin(),
                                [](const auto& p, const auto& q) {
                                    return p.Latitude == q.Latitude && p.Longitude == q.Longitude;
                                }))
                    return false;
            return true;
        };
        EXPECT_TRUE(same(unchanged->Isogonic, replacedDuring->Isogonic)) << c.Model;
        EXPECT_TRUE(same(unchanged->AnnualChange, replacedDuring->AnnualChange)) << c.Model;
        EXPECT_TRUE(same(unchanged->AnnualChange, added->AnnualChange)) << c.Model;
        EXPECT_FALSE(unchanged->AnnualChange.empty()) << c.Model;
        // A computation after the replacement reads the new file.
        EXPECT_FALSE(same(unchanged->Isogonic, afterwards->Isogonic)) << c.Model;
        EXPECT_FALSE(same(unchanged->AnnualChange, afterwards->AnnualChange)) << c.Model;
    }
}

} // namespace
