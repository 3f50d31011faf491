// poles_mode_test.cpp - norvane-calc --poles as a program: its CSV and GeoJSON, the model series
// and single files, full-degree models and the refusals.
#include "chart_mode_fixture.h"

#include <cmath>

namespace {

using charttest::ChartMode;

using PolesMode = ChartMode;

TEST_F(PolesMode, CsvHoldsFourPolesAYearInOrder) {
    const auto r =
        Run("--tables --model IGRF --poles --from 1900 --to 2030 --step 10 --jobs 3 -o '" +
            File("p.csv") + "'");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    std::ifstream in(File("p.csv"));
    std::stringstream text;
    text << in.rdbuf();
    const auto lines = Lines(text.str());
    ASSERT_EQ(lines.size(), 1 + 14 * 4u);
    EXPECT_EQ(lines[0], "year,kind,hemisphere,latitude,longitude,model");
    EXPECT_EQ(lines[1].substr(0, 15), "1900,dip,N,70.4");
    EXPECT_NE(lines[1].find(",IGRF1900.MD"), std::string::npos);
    const char* kinds[4] = {"dip,N,", "dip,S,", "geomagnetic,N,", "geomagnetic,S,"};
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(kinds[(i - 1) % 4]), std::string::npos) << lines[i];
    // 2030 is IGRF 2025's own end: its file gives it.
    EXPECT_EQ(lines.back().substr(0, 19), "2030,geomagnetic,S,");
    EXPECT_NE(lines.back().find("IGRF2025.MD"), std::string::npos);
    // The same file whatever the threads.
    ASSERT_EQ(Run("--tables --model IGRF --poles --from 1900 --to 2030 --step 10 --jobs 1 -o '" +
                  File("one.csv") + "'")
                  .Exit,
              0);
    std::ifstream one(File("one.csv"));
    std::stringstream oneText;
    oneText << one.rdbuf();
    EXPECT_EQ(oneText.str(), text.str());
}

// Each pole is solved from the one of the year before, so the positions' last bits depend on where
// that chain starts: the same GeoJSON bytes, all seventeen digits, whatever the threads.
TEST_F(PolesMode, TheSameCoordinatesToTheLastBitWhateverTheThreads) {
    std::string first;
    for (const int jobs : {1, 3, 5}) {
        const std::string name = "p" + std::to_string(jobs) + ".geojson";
        const auto r = Run("--model IGRF --poles --from 1900 --to 1980 --step 1 --jobs " +
                           std::to_string(jobs) + " -o '" + File(name) + "'");
        ASSERT_EQ(r.Exit, 0) << r.Err;
        std::ifstream in(File(name));
        std::stringstream text;
        text << in.rdbuf();
        if (first.empty())
            first = text.str();
        EXPECT_TRUE(text.str() == first) << "--jobs " << jobs;
    }
}

TEST_F(PolesMode, GeoJsonPointsAndAFullDegreeSeries) {
    const auto r = Run("--coefficients '" + Model("IGRF14.shc") +
                       "' --poles --from 1900 --to 2030 --step 65 -o '" + File("p.geojson") + "'");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    auto dataset = Open(File("p.geojson"));
    ASSERT_TRUE(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    EXPECT_EQ(layer->GetFeatureCount(), 3 * 4);
    for (auto& feature : *layer) {
        const OGRPoint* p = feature->GetGeometryRef()->toPoint();
        EXPECT_EQ(p->getY() > 0, std::string(feature->GetFieldAsString("hemisphere")) == "N");
        EXPECT_GT(std::fabs(p->getY()), 60);
    }
}

TEST_F(PolesMode, RefusesYearsOutsideOneFilesSpanAndWhatItCannotWrite) {
    struct Case {
        std::string Args;
        int Exit;
    };
    const Case cases[] = {
        {"--tables --model IGRF --year 2025 --poles --from 2024 --to 2026 -o '" + File("p.csv") +
             "'",
         2},
        {"--coefficients '" + Model("WMM2025.COF") + "' --poles --from 2020 --to 2026 -o '" +
             File("p.csv") + "'",
         2},
        {"--poles --from 2026 --to 2025 -o '" + File("p.csv") + "'", 2},
        {"--poles --from 2025 --to 2026 -o '" + File("p.txt") + "'", 2},
        {"--poles --from 2025 -o '" + File("p.csv") + "'", 2},
        {"--poles --from 2025 --to 2026 -o '" + File("no/dir/p.csv") + "'", 3},
        {"--tables --model WMM --poles --from 2000 --to 2001 -o '" + File("w.csv") + "'",
         1}, // no file
    };
    for (const Case& c : cases) {
        const auto r = Run(c.Args);
        EXPECT_EQ(r.Exit, c.Exit) << c.Args << "\n" << r.Err;
        EXPECT_FALSE(r.Err.empty());
    }
    EXPECT_FALSE(charttest::fs::exists(File("p.csv")));
}

// A run in which every year fails has made nothing: the file named is left as it was (here a
// previous good one), and the run exits 1. A run in which some years fail writes the others.
TEST_F(PolesMode, EveryYearFailedLeavesThePreviousFileAsItWas) {
    const struct {
        const char* File;
        const char* Years;
        const char* Message;
        bool Written;
    } cases[] = {
        {"p.csv", "--from 2000 --to 2002", "every year failed; ", false},
        {"p.geojson", "--from 2000 --to 2002", "every year failed; ", false},
        {"p.csv", "--from 2008 --to 2011", "2 year(s) failed", true}, // WMM begins in 2010
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.File) + " " + c.Years);
        std::ofstream(File(c.File)) << "previous";
        const auto r = Run(std::string("--tables --model WMM --poles ") + c.Years + " -o '" +
                           File(c.File) + "'");
        EXPECT_EQ(r.Exit, 1) << r.Err;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        std::ifstream in(File(c.File));
        std::stringstream text;
        text << in.rdbuf();
        if (c.Written) {
            const auto lines = Lines(text.str());
            ASSERT_EQ(lines.size(), 9u) << text.str(); // the header, four poles in 2010 and 2011
            EXPECT_EQ(lines[1].substr(0, 5), "2010,");
        } else {
            EXPECT_EQ(text.str(), "previous");
        }
        for (const auto& entry : std::filesystem::directory_iterator(Dir)) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        }
    }
}

} // namespace
