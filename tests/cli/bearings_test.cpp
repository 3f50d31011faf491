// bearings_test.cpp - norvane-calc --bearing end to end: one point, the batch and the series,
// the library's models and the full ones, the zones' grids and --grid-crs, and the refusals.
#include "run_command.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using norvane::test::RunCommand;

const std::string kCalc = NORVANE_CALC;

nlohmann::json PointJson(const std::string& args) {
    const auto r = RunCommand(kCalc + " " + args + " --json");
    EXPECT_EQ(r.Exit, 0) << args;
    return nlohmann::json::parse(r.Out);
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

double Apart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST(Bearings, FollowTheDeclinationAndTheZonesConvergence) {
    // Either side of the edge of UTM zones 18 and 19 at 72 W: the convergence is about
    // +2.1224 and -2.1224 degrees (atan(tan 3 * sin 45)), so the grid bearings of one true
    // bearing lie 4.245 degrees apart while the magnetic ones barely move.
    const auto west = PointJson("--lat 45 --lon -72.0001 --date 2024-06-01 --bearing 100");
    const auto east = PointJson("--lat 45 --lon -71.9999 --date 2024-06-01 --bearing 100");
    EXPECT_EQ(west["grid_zone"], "UTM 18N");
    EXPECT_EQ(east["grid_zone"], "UTM 19N");
    EXPECT_NEAR(west["bearing_grid"].get<double>(), 100 - 2.1224, 1e-3);
    EXPECT_NEAR(east["bearing_grid"].get<double>(), 100 + 2.1224, 1e-3);
    for (const auto& j : {west, east}) {
        EXPECT_EQ(j["bearing_true"].get<double>(), 100);
        EXPECT_NEAR(j["bearing_magnetic"].get<double>(), 100 - j["D"].get<double>(), 1e-9);
        EXPECT_NEAR(j["bearing_grid"].get<double>(),
                    j["bearing_magnetic"].get<double>() + j["grid_declination"].get<double>(),
                    1e-9);
        EXPECT_TRUE(j["sigma_bearing_magnetic"].is_null()); // the .MD models publish none
    }
}

TEST(Bearings, InTheUpsZonesGridNorthTurnsWithTheLongitude) {
    // UPS North: grid north lies the longitude clockwise of true north; UPS South: against it.
    const auto north = PointJson("--lat 86 --lon 30 --date 2024-06-01 --bearing 0 --from grid");
    EXPECT_EQ(north["grid_zone"], "UPS N");
    EXPECT_NEAR(north["bearing_true"].get<double>(), 30, 1e-9);
    const auto south = PointJson("--lat -85 --lon 30 --date 2024-06-01 --bearing 10 --from true");
    EXPECT_EQ(south["grid_zone"], "UPS S");
    EXPECT_NEAR(south["bearing_grid"].get<double>(), 40, 1e-9);
    EXPECT_LT(Apart(south["bearing_magnetic"].get<double>(), 10 - south["D"].get<double>()), 1e-9);
}

TEST(Bearings, SigmaIsTheModelsSigmaOfDWhereACompassHolds) {
    const auto j = PointJson("--coefficients WMM2025.COF --lat 45 --lon -73 --date 2026-01-01 "
                             "--bearing 270 --from magnetic");
    EXPECT_EQ(j["bearing_magnetic"].get<double>(), 270);
    EXPECT_EQ(j["sigma_bearing_magnetic"].get<double>(), j["sigma_D"].get<double>());
    // Near the north dip pole H is about 100 nT: a warning, and no sigma.
    const auto weak = PointJson("--coefficients WMM2025.COF --lat 86 --lon 140 --date "
                                "2025-06-01 --bearing 10");
    EXPECT_LT(weak["H"].get<double>(), 2000);
    EXPECT_TRUE(weak["sigma_bearing_magnetic"].is_null());
    EXPECT_FALSE(weak["sigma_D"].is_null());
    EXPECT_EQ(weak["warnings"][0], "compass unreliable");
    // The plain output says so on standard error.
    const auto plain = RunCommand(kCalc + " --coefficients WMM2025.COF --lat 86 --lon 140 --date "
                                          "2025-06-01 --bearing 10 2>&1");
    EXPECT_EQ(plain.Exit, 0);
    EXPECT_NE(plain.Out.find("Magnetic bearing, 1 sigma  undefined"), std::string::npos)
        << plain.Out;
    EXPECT_NE(plain.Out.find("warning: compass unreliable"), std::string::npos) << plain.Out;
}

TEST(Bearings, TheBatchAppendsFourColumnsAndEmptiesThemOnAFailedLine) {
    for (const std::string model : {"", " --coefficients WMM2025.COF"}) {
        const auto r = RunCommand("printf '2026-01-01,45,-73,0\\nbad\\n' | " + kCalc +
                                  " --batch --bearing 10 --from grid --jobs 2" + model);
        const auto lines = Lines(r.Out);
        ASSERT_EQ(lines.size(), 3u) << model;
        EXPECT_TRUE(lines[0].ends_with(
            ",Bz,bearing_true,bearing_magnetic,bearing_grid,sigma_bearing_magnetic"))
            << lines[0];
        const auto fields = Split(lines[1]);
        ASSERT_EQ(fields.size(), 12u) << lines[1];
        EXPECT_EQ(fields[10], "10.00000");
        EXPECT_EQ(fields[11], model.empty() ? "" : fields[11]);
        EXPECT_EQ(model.empty(), fields[11].empty());
        EXPECT_EQ(lines[2], "input,,,,,,,,,,,");
    }
}

TEST(Bearings, TheSeriesCarriesThemBeforeTheModel) {
    const auto r = RunCommand(kCalc + " --series --from 2020 --to 2021 --lat 45 --lon -73 "
                                      "--bearing 5 --bearing-from magnetic");
    ASSERT_EQ(r.Exit, 0);
    const auto lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with(",bearing_true,bearing_magnetic,bearing_grid,"
                                   "sigma_bearing_magnetic,model"));
    const auto header = Split(lines[0]);
    const auto fields = Split(lines[1]);
    ASSERT_EQ(fields.size(), header.size());
    EXPECT_EQ(fields[header.size() - 4], "5.00000");
}

TEST(Bearings, GridCrsTakesPrOJsConvergence) {
    // EPSG:3413's central meridian is 45 W: at 73 W grid north lies 28 degrees west of true.
    const auto j = PointJson("--lat 70 --lon -73 --date 2024-06-01 --bearing 90 --grid-crs "
                             "EPSG:3413");
    EXPECT_NEAR(j["bearing_grid"].get<double>(), 118, 1e-6);
    const auto r = RunCommand("printf '2024-06-01,70,-73,0\\n' | " + kCalc +
                              " --batch --bearing 90 --grid-crs epsg:3413");
    EXPECT_EQ(r.Exit, 0);
    EXPECT_NE(r.Out.find(",90.00000,"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find(",118.00000,"), std::string::npos) << r.Out;
}

TEST(Bearings, RefusesWhatDoesNotRead) {
    struct Case {
        const char* Args;
        const char* Says;
    };
    const Case cases[] = {
        {"--lat 45 --lon 0 --bearing 360.5", "--bearing must be a number of degrees from 0 to 360"},
        {"--lat 45 --lon 0 --bearing -1", "--bearing must be a number of degrees from 0 to 360"},
        {"--lat 45 --lon 0 --bearing 1 --from north", "--from must be true, magnetic or grid"},
        {"--lat 45 --lon 0 --from grid", "--from applies to --poles and --series, or with"},
        {"--lat 45 --lon 0 --grid-crs EPSG:3413", "--grid-crs applies with --bearing only"},
        {"--lat 45 --lon 0 --bearing 1 --grid-crs +proj=merc", "must name a projected CRS as"},
        {"--lat 45 --lon 0 --bearing 1 --grid-crs EPSG:4326", "EPSG:4326 is not a projected CRS"},
        {"--lat 45 --lon 0 --bearing 1 --from grid --bearing-from true", "give one"},
        {"--grid -o x.csv --bearing 1", "--bearing applies to one point, --batch and --series"},
    };
    for (const Case& c : cases) {
        const auto r = RunCommand(kCalc + " " + c.Args + " 2>&1");
        EXPECT_EQ(r.Exit, 2) << c.Args;
        EXPECT_NE(r.Out.find(c.Says), std::string::npos) << c.Args << ": " << r.Out;
    }
}

} // namespace
