// full_model_mode_test.cpp - norvane-calc --coefficients end to end: one point, the batch, the
// grid and the lines from the official files, against the engine itself.
#include "decimal_year.h"
#include "full_elements.h"
#include "geoid.h"
#include "model_open.h"
#include "run_command.h"
#include "scratch_files.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using norvane::test::RunCommand;
using namespace norvane::fullmodel;

const std::string kCalc = NORVANE_CALC;

std::string Models(const std::string& file) {
    return std::string(NORVANE_MODELS_DIR) + "/" + file;
}

// A scratch file's path; the scratch files go with the test program.
std::string Scratch(const std::string& name) {
    static const std::string directory = norvane::test::FreshDirectory();
    return directory + name;
}

// A .shc of degree 400, every coefficient 1 nT: within the readers' limits, but far below the
// surface its field grows as (a/r)^402.
std::string DeepModel() {
    const std::string deep = Scratch("DEEP.shc");
    std::ofstream out(deep);
    const int degree = 400;
    out << "# DEEP\n1 " << degree << " 2 2 1 2000.0 2005.0\n 2000.0 2005.0\n";
    for (int n = 1; n <= degree; ++n)
        for (int k = 0; k <= 2 * n; ++k)
            out << n << ' ' << (k % 2 == 1 ? (k + 1) / 2 : -(k / 2)) << " 1.0 1.0\n";
    return deep;
}

nlohmann::json PointJson(const std::string& args) {
    const auto r = RunCommand(kCalc + " " + args + " --json");
    EXPECT_EQ(r.Exit, 0) << args;
    return nlohmann::json::parse(r.Out);
}

TEST(FullModelPoint, JsonHoldsTheEnginesValuesSigmasAndTheModel) {
    const auto model = OpenFieldModel(Models("WMMHR2025.COF"));
    const FieldEvaluator evaluator(model);
    const double year = DecimalYear(2026, 3, 1);
    const FullResult expected = Evaluate(evaluator, {-33.9, 18.4, 2500.0, year});
    const nlohmann::json j = PointJson("--coefficients WMMHR2025.COF --date 2026-03-01 --lat "
                                       "-33.9 --lon 18.4 --elev 2.5");
    EXPECT_EQ(j["status"], "0");
    // The command line reads -33.9 in long double: its double may be an ulp off the literal's.
    EXPECT_NEAR(j["X"].get<double>(), expected.Elements.X, 1e-6);
    EXPECT_NEAR(j["D"].get<double>(), expected.Elements.D, 1e-9);
    EXPECT_NEAR(j["dZ_dt"].get<double>(), expected.Elements.ZDot, 1e-9);
    EXPECT_NEAR(j["sigma_D"].get<double>(), *expected.Sigma->D, 1e-12);
    EXPECT_EQ(j["sigma_X"].get<double>(), 135.0);
    EXPECT_EQ(j["model"]["file"], "WMMHR2025.COF");
    EXPECT_EQ(j["model"]["name"], "WMMHR-2025");
    EXPECT_EQ(j["model"]["epoch"], 2025.0);
    EXPECT_EQ(j["model"]["sha256"], model->Sha256);

    // IGRF publishes no error model: the sigmas are there, and null.
    const nlohmann::json igrf =
        PointJson("--coefficients " + Models("IGRF14.shc") + " --date 1950.5 --lat 10 --lon 20");
    for (const char* name :
         {"sigma_D", "sigma_I", "sigma_H", "sigma_X", "sigma_Y", "sigma_Z", "sigma_F"})
        EXPECT_TRUE(igrf[name].is_null()) << name;
    EXPECT_EQ(igrf["model"]["name"], "IGRF 14");
}

TEST(FullModelPoint, DatesAreExactDecimalYearsAndHeightsConvert) {
    const FieldEvaluator evaluator(OpenFieldModel(Models("WMM2025.COF")));
    // 2027.3 is no day boundary: it is used as it is, not rounded to its day.
    const nlohmann::json j =
        PointJson("--coefficients WMM2025.COF --date 2027.3 --lat 60 --lon -150 --elev 0");
    EXPECT_NEAR(j["Z"].get<double>(), evaluator.At({60, -150, 0, 2027.3}).Z, 1e-9);
    // The same height in kilometres, metres and feet.
    const std::string point = "--coefficients WMM2025.COF --date 2027-01-01 --lat 60 --lon -150";
    const double km = PointJson(point + " --elev 1.524")["F"].get<double>();
    const double m = PointJson(point + " --elev 1524 --elev-unit m")["F"].get<double>();
    const double ft = PointJson(point + " --elev 5000 --elev-unit ft")["F"].get<double>();
    EXPECT_DOUBLE_EQ(km, m);
    EXPECT_NEAR(km, ft, 1e-9);
    // Above sea level: the ellipsoidal height is the geoid's there.
    Geoid geoid;
    const double n = geoid.Undulation(60, -150);
    const double msl = PointJson(point + " --elev 0 --height-ref msl")["F"].get<double>();
    const FullResult atGeoid = Evaluate(evaluator, {60, -150, n, DecimalYear(2027, 1, 1)});
    EXPECT_NEAR(msl, atGeoid.Elements.F, 1e-9);
    EXPECT_NE(msl, PointJson(point + " --elev 0")["F"].get<double>());
}

TEST(FullModelBatch, SameLinesOnOneAndSeveralThreadsWithSigmaColumns) {
    const std::string input = Scratch("points.csv");
    {
        std::ofstream out(input);
        out << "date,lat,lon,elev\n";
        for (int i = 0; i < 300; ++i)
            out << "2025-0" << 1 + i % 9 << "-1" << i % 10 << "," << -90 + (i * 37) % 181 << ","
                << -180 + (i * 53) % 361 << "," << (i % 7) * 100 << "\n";
        out << "not,a,line\n";
    }
    const std::string command =
        kCalc + " --coefficients WMMHR2025.COF --batch --elements < " + input;
    const auto one = RunCommand(command + " --jobs 1");
    const auto three = RunCommand(command + " --jobs 3");
    EXPECT_EQ(one.Exit, 1); // the last line fails
    EXPECT_EQ(one.Out, three.Out);
    std::istringstream lines(one.Out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_NE(header.find(",warnings,sigma_D,sigma_I,sigma_H,sigma_X,sigma_Y,sigma_Z,sigma_F"),
              std::string::npos);
    EXPECT_EQ(std::count(first.begin(), first.end(), ','),
              std::count(header.begin(), header.end(), ','));
    EXPECT_NE(one.Out.find("\ninput,"), std::string::npos);
}

TEST(FullModelGrid, RowsMatchPointsAndTheFileNamesItsModel) {
    const std::string tif = Scratch("grid.tif"), csv = Scratch("grid.csv");
    const std::string grid = kCalc + " --coefficients WMMHR2025.COF --grid --region 10/20/40/50 "
                                     "--step 2.5 --date 2025-06-15 --elev 3 --uncertainty";
    ASSERT_EQ(RunCommand(grid + " -o " + csv).Exit, 0);
    ASSERT_EQ(RunCommand(grid + " -o " + tif).Exit, 0);

    const FieldEvaluator evaluator(OpenFieldModel(Models("WMMHR2025.COF")));
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "latitude,longitude,D,I,H,X,Y,Z,F,sigma_D,sigma_I,sigma_H,sigma_X,sigma_Y,"
                    "sigma_Z,sigma_F");
    int nodes = 0;
    while (std::getline(in, line)) {
        double lat, lon, d, i, h, x, y, z;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", &lat, &lon, &d, &i,
                              &h, &x, &y, &z),
                  8);
        const FieldVectors v = evaluator.At({lat, lon, 3000, DecimalYear(2025, 6, 15)});
        EXPECT_NEAR(x, v.X, 1e-6);
        EXPECT_NEAR(y, v.Y, 1e-6);
        EXPECT_NEAR(z, v.Z, 1e-6);
        ++nodes;
    }
    EXPECT_EQ(nodes, 5 * 5);

    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(
        static_cast<GDALDataset*>(GDALOpen(tif.c_str(), GA_ReadOnly)));
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->GetRasterCount(), 14);
    EXPECT_STREQ(dataset->GetMetadataItem("NORVANE_MODEL_FILE"), "WMMHR2025.COF");
    EXPECT_STREQ(dataset->GetMetadataItem("NORVANE_MODEL_SHA256"),
                 evaluator.Model().Sha256.c_str());
    double sigmaX = 0;
    ASSERT_EQ(dataset->GetRasterBand(11)->RasterIO(GF_Read, 0, 0, 1, 1, &sigmaX, 1, 1, GDT_Float64,
                                                   0, 0, nullptr),
              CE_None);
    EXPECT_EQ(sigmaX, 135.0);
}

TEST(FullModelLines, GeoPackageNamesItsModel) {
    const std::string gpkg = Scratch("lines.gpkg");
    ASSERT_EQ(RunCommand(kCalc +
                         " --coefficients IGRF14.shc --isogonic --step 2 --date "
                         "1990-01-01 -o " +
                         gpkg)
                  .Exit,
              0);
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(static_cast<GDALDataset*>(
        GDALOpenEx(gpkg.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr)));
    ASSERT_TRUE(dataset);
    EXPECT_STREQ(dataset->GetMetadataItem("NORVANE_MODEL"), "IGRF 14");
    EXPECT_GT(dataset->GetLayer(0)->GetFeatureCount(), 10);
}

// Near the dip poles the declination turns by tens of degrees across a cell, so lines contoured
// from the grid alone stray from their level; the lines are held to the model there, and the
// pieces where H < 2000 nT are marked blackout, as the library's lines are.
TEST(FullModelLines, AreHeldToTheModelNearTheDipPolesAndMarkWhereTheFieldIsWeak) {
    const std::string json = Scratch("poles.geojson");
    ASSERT_EQ(RunCommand(kCalc +
                         " --coefficients WMM2025.COF --isogonic --step 1 --interval 10 "
                         "--date 2026-01-01 -o " +
                         json)
                  .Exit,
              0);
    const FieldEvaluator evaluator(OpenFieldModel(Models("WMM2025.COF")));
    const double year = DecimalYear(2026, 1, 1);
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(static_cast<GDALDataset*>(
        GDALOpenEx(json.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr)));
    ASSERT_TRUE(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    int blackout = 0, held = 0;
    for (auto& feature : *layer) {
        if (feature->GetFieldAsInteger("blackout") != 0) {
            ++blackout;
            continue;
        }
        const double level = feature->GetFieldAsDouble("declination");
        const auto* line = feature->GetGeometryRef()->toLineString();
        for (int i = 0; i < line->getNumPoints(); ++i) {
            const FieldVectors v = evaluator.At({line->getY(i), line->getX(i), 0, year});
            const double off = std::remainder(std::atan2(v.Y, v.X) * 180 / M_PI - level, 360.0);
            EXPECT_LE(std::fabs(off), 1.0 + 1e-9)
                << "level " << level << " at " << line->getY(i) << ", " << line->getX(i);
            ++held;
        }
    }
    EXPECT_GT(blackout, 0);
    EXPECT_GT(held, 1000);
}

// A date outside the file's years warns on standard error in every grid and line file, and the
// GeoTIFF and the GeoPackage keep it in their metadata; a date within them warns nowhere.
TEST(FullModelGrids, AnExtrapolatedRunSaysSoOnStandardErrorAndInItsMetadata) {
    const struct {
        const char* Mode;
        const char* File;
        bool Metadata; // the format keeps NORVANE_WARNINGS
    } files[] = {{"--grid", "grid.tif", true},
                 {"--grid", "grid.csv", false},
                 {"--isogonic", "lines.gpkg", true}};
    const struct {
        const char* Date;
        bool Extrapolated;
    } dates[] = {{"2031-01-01", true}, {"2022-06-15", false}};
    GDALAllRegister();
    for (const auto& f : files)
        for (const auto& d : dates) {
            const std::string path = Scratch(f.File);
            const auto r = RunCommand(kCalc + " --coefficients WMM2020.COF " + f.Mode +
                                      " --step 30 --date " + d.Date + " -o " + path + " 2>&1");
            ASSERT_EQ(r.Exit, 0) << r.Out;
            EXPECT_EQ(r.Out.find("norvane-calc: warning: extrapolated (the date " +
                                 std::string(d.Date) + " lies outside the years of WMM2020.COF)") !=
                          std::string::npos,
                      d.Extrapolated)
                << f.File << " " << d.Date << ": " << r.Out;
            if (!f.Metadata)
                continue;
            std::unique_ptr<GDALDataset> dataset(static_cast<GDALDataset*>(GDALOpenEx(
                path.c_str(), GDAL_OF_RASTER | GDAL_OF_VECTOR, nullptr, nullptr, nullptr)));
            ASSERT_TRUE(dataset) << path;
            const char* warnings = dataset->GetMetadataItem("NORVANE_WARNINGS");
            EXPECT_EQ(warnings != nullptr && std::string(warnings) == "extrapolated",
                      d.Extrapolated)
                << f.File << " " << d.Date;
            EXPECT_EQ(warnings == nullptr, !d.Extrapolated) << f.File << " " << d.Date;
        }
}

struct HeightCase {
    const char* Name;
    const char* Args;    // after the model and date; OUT: a file in the scratch directory
    const char* Input;   // standard input, for --batch; "" for none
    const char* Told;    // on standard error; "" when no warning is told there
    const char* Listed;  // on standard output; "" when nothing is checked there
    const char* Warning; // NORVANE_WARNINGS of OUT when it keeps metadata; "" for none
};

class FullModelHeights : public testing::TestWithParam<HeightCase> {};

// A height outside the heights the model is stated for (the WMM's, and WMMHR's, -1 to 850 km
// above the ellipsoid; the IGRF states none) is told as for the library's models: on standard
// error after plain values and for a grid, in the elements' and JSON's warnings, in the files'
// metadata. The chart modes tell the full model's own warnings (here WMM2020's years, where the
// .MD file the request names by default still holds).
TEST_P(FullModelHeights, AreToldWhereTheLibrarysModelsTellThem) {
    const HeightCase& c = GetParam();
    std::string args = c.Args;
    std::string out;
    if (const auto at = args.find("OUT."); at != std::string::npos) {
        const std::string ext = args.substr(at + 3, args.find(' ', at) - (at + 3));
        out = Scratch(std::string(c.Name) + ext);
        std::filesystem::remove(out);
        args.replace(at, 3 + ext.size(), out);
    }
    const std::string err = Scratch(std::string(c.Name) + ".err");
    const auto r =
        RunCommand("printf '" + std::string(c.Input) + "' | " + kCalc + " " + args + " 2>" + err);
    std::ifstream in(err);
    std::stringstream told;
    told << in.rdbuf();
    ASSERT_EQ(r.Exit, 0) << told.str();
    if (*c.Told == '\0') {
        EXPECT_EQ(told.str().find("warning"), std::string::npos) << told.str();
    } else {
        EXPECT_NE(told.str().find(std::string("norvane-calc: warning: ") + c.Told),
                  std::string::npos)
            << told.str();
    }
    if (*c.Listed != '\0') {
        EXPECT_NE(r.Out.find(c.Listed), std::string::npos) << r.Out;
    }
    if (out.empty() || out.ends_with(".csv"))
        return;
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(static_cast<GDALDataset*>(
        GDALOpenEx(out.c_str(), GDAL_OF_RASTER | GDAL_OF_VECTOR, nullptr, nullptr, nullptr)));
    ASSERT_TRUE(dataset) << out;
    const char* warnings = dataset->GetMetadataItem("NORVANE_WARNINGS");
    EXPECT_EQ(std::string(warnings ? warnings : ""), c.Warning);
}

constexpr const char* kOutside = "outside the model's height range";

INSTANTIATE_TEST_SUITE_P(
    Cases, FullModelHeights,
    testing::Values(
        HeightCase{"point_above",
                   "--coefficients WMM2025.COF --date 2026-01-01 --lat 45 --lon -73 "
                   "--elev 2000",
                   "",
                   "outside the model's height range (2000 km; WMM-2025 is stated for -1 to 850 "
                   "km)\n",
                   "Bz", ""},
        HeightCase{"point_below",
                   "--coefficients WMM2025.COF --date 2026-01-01 --lat 45 --lon -73 "
                   "--elev -50",
                   "",
                   "outside the model's height range (-50 km; WMM-2025 is stated for -1 to 850 "
                   "km)",
                   "", ""},
        HeightCase{"point_top",
                   "--coefficients WMM2025.COF --date 2026-01-01 --lat 45 --lon -73 "
                   "--elev 850",
                   "", "", "", ""},
        HeightCase{"point_bottom",
                   "--coefficients WMM2025.COF --date 2026-01-01 --lat 45 --lon "
                   "-73 --elev -1",
                   "", "", "", ""},
        HeightCase{"point_igrf",
                   "--coefficients IGRF14.shc --date 2026-01-01 --lat 45 --lon -73 "
                   "--elev 2000",
                   "", "", "", ""},
        HeightCase{"point_metres",
                   "--coefficients WMMHR2025.COF --date 2026-01-01 --lat 45 --lon "
                   "-73 --elev 851000 --elev-unit m",
                   "",
                   "outside the model's height range (851 km; WMMHR-2025 is stated for -1 to 850 "
                   "km)",
                   "", ""},
        // Above sea level the height is the ellipsoid's: the geoid lies about 30 m below the
        // sea there.
        HeightCase{"point_sea",
                   "--coefficients WMM2025.COF --date 2026-01-01 --lat 45 --lon -73 "
                   "--elev -990 --elev-unit m --height-ref msl",
                   "", "outside the model's height range (-1.02 km above the ellipsoid;", "", ""},
        HeightCase{"json",
                   "--coefficients WMM2025.COF --date 2026-01-01 --lat 45 --lon -73 "
                   "--elev 2000 --json",
                   "", "", "\"outside the model's height range\"", ""},
        HeightCase{"elements",
                   "--coefficients WMM2025.COF --date 2026-01-01 --lat 45 --lon -73 "
                   "--elev -50 --elements",
                   "", "", "outside the model's height range\n", ""},
        HeightCase{"batch", "--coefficients WMM2025.COF --batch --elements",
                   "2026-01-01,45,-73,2000\n", "", ",outside the model's height range,0.", ""},
        HeightCase{"batch_json", "--coefficients WMM2025.COF --batch --json",
                   "2026-01-01,45,-73,2000\n", "",
                   "\"warnings\":[\"outside the model's height range\"]", ""},
        HeightCase{"grid",
                   "--coefficients WMM2025.COF --date 2026-01-01 --grid --step 30 --elev "
                   "2000 -o OUT.tif",
                   "", "outside the model's height range (2000 km; WMM-2025", "", kOutside},
        HeightCase{"grid_within",
                   "--coefficients WMM2025.COF --date 2026-01-01 --grid --step 30 "
                   "--elev 400 -o OUT.tif",
                   "", "", "", ""},
        // -0.95 km above the sea lies below -1 km above the ellipsoid where the geoid is more
        // than 50 m below it (south of India); -0.85 km lies above it everywhere.
        HeightCase{"grid_sea",
                   "--coefficients WMM2025.COF --date 2026-01-01 --grid --step 30 "
                   "--elev -0.95 --height-ref msl -o OUT.tif",
                   "", "outside the model's height range (-0.95 km above sea level at some nodes;",
                   "", kOutside},
        HeightCase{"grid_sea_within",
                   "--coefficients WMM2025.COF --date 2026-01-01 --grid --step "
                   "30 --elev -0.85 --height-ref msl -o OUT.csv",
                   "", "", "", ""},
        HeightCase{"lines",
                   "--coefficients WMM2025.COF --date 2031-01-01 --isogonic --step 30 "
                   "--elev -50 -o OUT.gpkg",
                   "", "outside the model's height range (-50 km;", "",
                   "extrapolated; outside the model's height range"},
        HeightCase{"contours",
                   "--coefficients WMM2025.COF --date 2026-01-01 --contours F --step "
                   "30 --elev 2000000 --elev-unit m -o OUT.gpkg",
                   "", "outside the model's height range (2000 km; WMM-2025", "", kOutside},
        HeightCase{"contours_years",
                   "--coefficients WMM2020.COF --date 2026-01-01 --contours F "
                   "--step 30 -o OUT.gpkg",
                   "", "extrapolated (the date 2026-01-01 lies outside the years of WMM2020.COF)",
                   "", "extrapolated"},
        HeightCase{"zones",
                   "--coefficients WMM2025.COF --date 2026-01-01 --zones --step 10 "
                   "--elev 2000 -o OUT.gpkg",
                   "", "outside the model's height range (2000 km;", "", kOutside},
        HeightCase{"series",
                   "--coefficients WMM2025.COF --series --from 2025 --to 2026 --lat 45 "
                   "--lon -73 --elev 2000",
                   // The batch's line: the sigma columns after the warnings, then the model.
                   "", "", ",outside the model's height range,", ""}),
    [](const testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.Name); });

TEST(FullModelErrors, AMalformedFileIsNamedWithItsLine) {
    const std::string bad = Scratch("BAD.COF");
    {
        std::ofstream out(bad);
        out << "    2020.0            WMM-2020     12/10/2019\n  1  0  -29404.5  0.0  6.7\n";
    }
    const auto r = RunCommand(kCalc + " --coefficients " + bad + " --lat 1 --lon 2 2>&1");
    EXPECT_EQ(r.Exit, 1);
    EXPECT_NE(r.Out.find(bad + ":2:"), std::string::npos) << r.Out;
    const auto missing = RunCommand(kCalc + " --coefficients NOPE.COF --lat 1 --lon 2 2>&1");
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Out.find("NOPE.COF"), std::string::npos) << missing.Out;
    const auto noErrorModel = RunCommand(kCalc +
                                         " --coefficients IGRF14.shc --grid --uncertainty "
                                         "-o " +
                                         Scratch("x.tif") + " 2>&1");
    EXPECT_EQ(noErrorModel.Exit, 2);
    EXPECT_NE(noErrorModel.Out.find("publishes no error model"), std::string::npos);
    // A run beyond the grids' limits is refused before it starts, as the library's are.
    const auto tooLarge = RunCommand(kCalc +
                                     " --coefficients WMMHR2025.COF --isogonic --step "
                                     "0.01 -o " +
                                     Scratch("big.gpkg") + " 2>&1");
    EXPECT_EQ(tooLarge.Exit, 2);
    EXPECT_NE(tooLarge.Out.find("--force runs it as it is"), std::string::npos) << tooLarge.Out;
    // Lines too large are refused once the grid's declination tells their vertices (they ran
    // out of memory after minutes).
    const auto tooManyLines = RunCommand(kCalc +
                                         " --coefficients WMM2025.COF --isogonic --step 1 "
                                         "--interval 0.001 -o " +
                                         Scratch("lines.geojson") + " 2>&1");
    EXPECT_EQ(tooManyLines.Exit, 2);
    EXPECT_NE(tooManyLines.Out.find("a 3.5 GB file (limit 1.0 GB)"), std::string::npos)
        << tooManyLines.Out;
    EXPECT_FALSE(std::filesystem::exists(Scratch("lines.geojson")));
    // A grid that cannot be written fails as the library's grids do, and leaves no file.
    const std::string full = Scratch("full.csv");
    std::filesystem::create_symlink("/dev/full", full);
    const auto noSpace =
        RunCommand(kCalc + " --coefficients WMM2025.COF --grid --step 5 -o " + full + " 2>&1");
    EXPECT_EQ(noSpace.Exit, 3);
    EXPECT_NE(noSpace.Out.find("No space left on device"), std::string::npos) << noSpace.Out;
}

// Values of 10^15 and more are listed in the exponent form, not as integers of 100 digits.
TEST(FullModelPoint, HugeValuesAreListedInTheExponentForm) {
    const std::string deep = DeepModel();
    for (const char* listing : {"", " --elements"}) {
        const auto r = RunCommand(kCalc + " --coefficients " + deep +
                                  " --date 2001-01-01 --lat 10 --lon 10 --elev -3000" + listing);
        EXPECT_EQ(r.Exit, 0) << listing;
        EXPECT_NE(r.Out.find("E+11"), std::string::npos) << r.Out;
        std::istringstream lines(r.Out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("  Model", 0) != 0) { // the longest text: GV not defined, 63 bytes
                EXPECT_LT(line.size(), 70u) << line;
            }
        }
    }
    std::filesystem::remove(deep);
}

// A file name that is no UTF-8 (any bytes but '/' may name a file) is written in JSON with
// each byte that does not read as U+FFFD; the run goes on.
TEST(FullModelJson, AFileNameThatIsNoUtf8IsWrittenWithReplacementCharacters) {
    const std::string odd = Scratch("WMM\xff\xfe.COF");
    std::filesystem::copy_file(Models("WMM2025.COF"), odd,
                               std::filesystem::copy_options::overwrite_existing);
    const auto batch = RunCommand("printf '2026-01-01,45,10,0\\n2026-01-01,-45,10,0\\n' | " +
                                  kCalc + " --coefficients '" + odd + "' --batch --json");
    EXPECT_EQ(batch.Exit, 0);
    std::istringstream lines(batch.Out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_EQ(nlohmann::json::parse(line)["model"]["file"], "WMM\xef\xbf\xbd\xef\xbf\xbd.COF");
    EXPECT_EQ(count, 2) << batch.Out;
    const auto point = RunCommand(kCalc + " --coefficients '" + odd + "' --lat 1 --lon 2 --json");
    EXPECT_EQ(point.Exit, 0);
    EXPECT_EQ(nlohmann::json::parse(point.Out)["model"]["file"], "WMM\xef\xbf\xbd\xef\xbf\xbd.COF");
    std::filesystem::remove(odd);
}

// A model of high degree far below the surface: within the coefficients' limits, but its field
// there lies beyond the range of numbers. Such a point fails (status 9), never 0 with NaN.
TEST(FullModelErrors, APointBeyondTheRangeOfNumbersFails) {
    const std::string deep = DeepModel();
    const auto batch = RunCommand("printf '2001-01-01,10,10,-5999\\n2001-01-01,10,10,0\\n' | " +
                                  kCalc + " --coefficients " + deep + " --batch --json");
    EXPECT_EQ(batch.Exit, 1);
    std::istringstream lines(batch.Out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, R"({"status":"9"})");
    EXPECT_EQ(nlohmann::json::parse(second)["status"], "0");
    const auto csv = RunCommand("echo 2001-01-01,10,10,-5999 | " + kCalc + " --coefficients " +
                                deep + " --batch --elements");
    EXPECT_EQ(csv.Exit, 1);
    EXPECT_EQ(csv.Out.find("NAN"), std::string::npos) << csv.Out;
    const auto point = RunCommand(kCalc + " --coefficients " + deep +
                                  " --date 2001-01-01 --lat 10 --lon 10 --elev -5999 2>&1");
    EXPECT_EQ(point.Exit, 1);
    EXPECT_NE(point.Out.find("beyond the range of numbers"), std::string::npos) << point.Out;
    EXPECT_EQ(point.Out.find("NAN"), std::string::npos) << point.Out;
    // A grid's such nodes are left empty and said, as the library's failed nodes are.
    const std::string csvGrid = Scratch("deep.csv");
    const auto grid = RunCommand(kCalc + " --coefficients " + deep +
                                 " --grid --region 0/2/0/2 --step 1 --elev -5999 --date "
                                 "2001-01-01 -o " +
                                 csvGrid + " 2>&1");
    EXPECT_EQ(grid.Exit, 1);
    EXPECT_NE(grid.Out.find("9 node(s) failed"), std::string::npos) << grid.Out;
    std::ostringstream text;
    text << std::ifstream(csvGrid).rdbuf();
    EXPECT_EQ(text.str().find("nan"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\n2,0,,,,,,,\n"), std::string::npos) << text.str();
    std::filesystem::remove(csvGrid);
    std::filesystem::remove(deep);
}

// The lines and zones over such nodes: the nodes failed and said (exit status 1), the lines cut
// around them, never drawn from NaN or infinity as if they were values. At -5260 km the rows
// near the poles lie beyond the range of numbers and those near the equator do not.
TEST(FullModelErrors, LinesAndZonesOverNodesBeyondTheRangeOfNumbersFail) {
    const std::string deep = DeepModel();
    struct Case {
        const char* Args;
        const char* Said;
    };
    const Case cases[] = {
        {"--isogonic --interval 30", "286 node(s) failed"},
        {"--contours D --interval 30", "node(s) failed; the lines are cut around them"},
        {"--contours I --interval 10", "node(s) failed; the lines are cut around them"},
        {"--zones", "node(s) failed; the zones leave them out"},
    };
    for (const char* model : {" --coefficients ", " --model-file "})
        for (const Case& c : cases) {
            const std::string out = Scratch("deep.geojson");
            std::filesystem::remove(out);
            const auto r =
                RunCommand(kCalc + model + deep + " " + c.Args +
                           " --step 10 --elev -5260 --date 2001-01-01 -o " + out + " 2>&1");
            EXPECT_EQ(r.Exit, 1) << model << c.Args << "\n" << r.Out;
            EXPECT_NE(r.Out.find(c.Said), std::string::npos) << model << c.Args << "\n" << r.Out;
            std::ostringstream text;
            text << std::ifstream(out).rdbuf();
            for (const char* bad : {"nan", "NaN", "inf", "Infinity"})
                EXPECT_EQ(text.str().find(bad), std::string::npos) << c.Args << "\n" << text.str();
            std::filesystem::remove(out);
        }
    // The isogonic lines where the nodes hold values are kept.
    const std::string out = Scratch("deep.geojson");
    RunCommand(kCalc + " --coefficients " + deep +
               " --isogonic --interval 30 --step 10 --elev -5260 --date 2001-01-01 -o " + out +
               " 2>/dev/null");
    std::ifstream file(out);
    const nlohmann::json lines = nlohmann::json::parse(file);
    EXPECT_FALSE(lines["features"].empty());
    std::filesystem::remove(out);
    std::filesystem::remove(deep);
}

} // namespace
