// modes_engines_test.cpp - every mode of norvane-calc gives the batch's values for the same
// points, on both engines: a table of modes by engines.
#include "chart_mode_fixture.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

namespace {

using charttest::ChartMode;

// The engines: the library's tables, the default IGRF-14 at full degree, WMMHR at full degree.
const char* const kEngines[] = {"--tables --model IGRF --year 2025", "", "--model WMMHR"};

// Nodes of a 30-degree grid, so that the grids hold them; the date as a decimal year, which the
// series steps on too.
struct Node {
    int Latitude, Longitude;
};
const Node kNodes[] = {{60, -90}, {-30, 150}, {0, 0}, {90, 180}};
const char* const kDate = "2026.5";
const char* const kCompared[] = {"D", "I", "H", "X", "Y", "Z", "F"};

using Values = std::map<std::string, double>; // element name: value

class ModesEngines : public ChartMode, public ::testing::WithParamInterface<const char*> {
  protected:
    std::string Calc(const std::string& args) {
        const auto r = Run(std::string(GetParam()) + " " + args);
        EXPECT_EQ(r.Exit, 0) << args << "\n" << r.Err;
        return r.Out;
    }

    // The batch's elements of each node, from its JSON lines.
    std::vector<Values> Batch() {
        const std::string input = File("points.csv");
        std::ofstream points(input);
        for (const Node& n : kNodes)
            points << kDate << "," << n.Latitude << "," << n.Longitude << ",0\n";
        points.close();
        const auto r = norvane::test::RunCommand("NORVANE_INTL='" + (Dir / "intl.ini").string() +
                                                 "' '" + NORVANE_CALC + "' " + GetParam() +
                                                 " --batch --json < '" + input + "'");
        std::vector<Values> values;
        for (const std::string& line : Lines(r.Out))
            values.push_back(ValuesOf(nlohmann::json::parse(line)));
        return values;
    }

    static Values ValuesOf(const nlohmann::json& j) {
        Values v;
        for (const char* name : kCompared)
            v[name] = j.at(name).get<double>();
        return v;
    }

    static void ExpectSame(const Values& got, const Values& want, double relative,
                           const std::string& what) {
        for (const char* name : kCompared)
            EXPECT_NEAR(got.at(name), want.at(name), relative * std::abs(want.at(name)) + 1e-12)
                << what << " " << name;
    }
};

TEST_P(ModesEngines, EachModeGivesTheBatchsValues) {
    const std::vector<Values> batch = Batch();
    ASSERT_EQ(batch.size(), std::size(kNodes));

    // One point, as JSON: the same numbers.
    for (std::size_t i = 0; i < std::size(kNodes); ++i) {
        const std::string out =
            Calc("--date " + std::string(kDate) + " --lat " + std::to_string(kNodes[i].Latitude) +
                 " --lon " + std::to_string(kNodes[i].Longitude) + " --json");
        ExpectSame(ValuesOf(nlohmann::json::parse(out)), batch[i], 0, "point");
    }

    // The grid as CSV on standard output (full precision, 14 digits) and as GeoTIFF (the
    // doubles themselves).
    const std::string tif = File("grid.tif");
    Calc("--grid --step 30 --date " + std::string(kDate) + " -o '" + tif + "'");
    std::map<std::pair<int, int>, Values> csvNodes;
    for (const std::string& line :
         Lines(Calc("--grid --step 30 --date " + std::string(kDate) + " -o -"))) {
        double lat, lon;
        Values v;
        double d, inc, h, x, y, z, f;
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", &lat, &lon, &d, &inc,
                        &h, &x, &y, &z, &f) != 9)
            continue;
        csvNodes[{static_cast<int>(lat), static_cast<int>(lon)}] = {
            {"D", d}, {"I", inc}, {"H", h}, {"X", x}, {"Y", y}, {"Z", z}, {"F", f}};
    }
    GDALDataset* raster = GDALDataset::Open(tif.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
    ASSERT_NE(raster, nullptr);
    for (std::size_t i = 0; i < std::size(kNodes); ++i) {
        const Node& n = kNodes[i];
        ASSERT_TRUE(csvNodes.count({n.Latitude, n.Longitude})) << n.Latitude << "," << n.Longitude;
        ExpectSame(csvNodes[{n.Latitude, n.Longitude}], batch[i], 1e-13, "CSV grid");
        // Rows from the north, columns from the west, 30 degrees apart.
        const int row = (90 - n.Latitude) / 30, column = (n.Longitude + 180) / 30;
        Values bands;
        for (int b = 0; b < 7; ++b) {
            double v = 0;
            ASSERT_EQ(raster->GetRasterBand(b + 1)->RasterIO(GF_Read, column, row, 1, 1, &v, 1, 1,
                                                             GDT_Float64, 0, 0),
                      CE_None);
            bands[kCompared[b]] = v;
        }
        ExpectSame(bands, batch[i], 1e-15, "GeoTIFF");
    }
    GDALClose(raster);

    // The series at the same date: the batch's elements with the date first.
    for (std::size_t i = 0; i < std::size(kNodes); ++i) {
        const std::string out = Calc("--series --from " + std::string(kDate) + " --to " + kDate +
                                     " --lat " + std::to_string(kNodes[i].Latitude) + " --lon " +
                                     std::to_string(kNodes[i].Longitude) + " --json");
        ExpectSame(ValuesOf(nlohmann::json::parse(out)), batch[i], 1e-15, "series");
    }
}

// The point's and the batch's JSON name their model under the same keys on every engine; only the
// full degree's carry sigmas (the library's tables publish no error model).
TEST_P(ModesEngines, PointAndBatchJsonNameTheirModel) {
    const std::map<std::string, std::string> files = {
        {kEngines[0], "IGRF2025.MD"}, {kEngines[1], "IGRF14.shc"}, {kEngines[2], "WMMHR2025.COF"}};
    const bool tables = std::string(GetParam()).find("--tables") != std::string::npos;
    const std::string input = File("points.csv");
    std::ofstream(input) << kDate << ",60,-90,0\n";
    const auto batch = norvane::test::RunCommand("'" + std::string(NORVANE_CALC) + "' " +
                                                 GetParam() + " --batch --json < '" + input + "'");
    const nlohmann::ordered_json fromBatch = nlohmann::ordered_json::parse(Lines(batch.Out).at(0));
    const nlohmann::ordered_json fromPoint = nlohmann::ordered_json::parse(
        Calc("--date " + std::string(kDate) + " --lat 60 --lon -90 --json"));
    for (const nlohmann::ordered_json* j : {&fromBatch, &fromPoint}) {
        ASSERT_TRUE(j->contains("model")) << *j;
        const nlohmann::ordered_json& m = j->at("model");
        std::vector<std::string> keys;
        for (const auto& [key, value] : m.items())
            keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"file", "name", "epoch", "degree", "valid_from",
                                                  "valid_to", "sha256"}));
        EXPECT_EQ(m["file"], files.at(GetParam()));
        EXPECT_EQ(m["degree"].get<int>() == 12, tables) << m;
        EXPECT_EQ(m["sha256"].get<std::string>().size(), 64u);
        EXPECT_TRUE(j->at("warnings").is_array());
        EXPECT_EQ(j->contains("sigma_D"), !tables) << *j;
    }
    EXPECT_EQ(fromBatch["model"], fromPoint["model"]);
}

INSTANTIATE_TEST_SUITE_P(Engines, ModesEngines, ::testing::ValuesIn(kEngines),
                         [](const auto& info) {
                             return std::string(info.index == 0   ? "Tables"
                                                : info.index == 1 ? "DefaultIgrf14"
                                                                  : "Wmmhr");
                         });

} // namespace
