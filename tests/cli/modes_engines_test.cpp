// modes_engines_test.cpp - every mode of norvane-calc gives the batch's values for the same
// points, on both engines: a table of modes by engines.
#include "chart_mode_fixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

// Every mode's JSON carries the run's provenance under the same keys: the model (the same object
// as the point's), the date evaluated in ISO 8601 (a full model's instant as given; the tables'
// day) and the elevation as given with its unit and reference, right after the model.
TEST_P(ModesEngines, EveryModeCarriesItsProvenance) {
    const bool tables = std::string(GetParam()).find("--tables") != std::string::npos;
    const std::string input = File("provenance.csv");
    std::ofstream(input) << "2026-06-15T12:30:00Z,60,-90,1000\n2026.5,60,-90,-20\n";
    struct Case {
        std::string Args;
        std::size_t Line; // the line of the output (one JSON object each), for the batch
        std::string FullDate, TablesDate;
        double Value;
        std::string Unit, Reference;
    };
    const Case cases[] = {
        {"--date 2026-06-15T12:30:00Z --lat 60 --lon -90 --elev 250 --elev-unit m --json", 0,
         "2026-06-15T12:30:00Z", "2026-06-15", 250, "m", "ellipsoid"},
        {"--date 2026-06-15 --lat 60 --lon -90 --elev 1.5 --json", 0, "2026-06-15", "2026-06-15",
         1.5, "km", "ellipsoid"},
        {"--batch --json --elev-unit ft --height-ref msl < '" + input + "'", 0,
         "2026-06-15T12:30:00Z", "2026-06-15", 1000, "ft", "msl"},
        {"--batch --json --elev-unit ft --height-ref msl < '" + input + "'", 1, "2026-07-02",
         "2026-07-02", -20, "ft", "msl"},
        // A series' date is its own first member, a decimal year for a full model.
        {"--series --from 2026 --to 2026 --lat 60 --lon -90 --elev 2 --json", 0, "2026.0",
         "2026-01-01", 2, "km", "ellipsoid"},
    };
    const nlohmann::ordered_json point =
        nlohmann::ordered_json::parse(Calc("--date 2026-06-15 --lat 60 --lon -90 --json"));
    for (const Case& c : cases) {
        const auto r = norvane::test::RunCommand("'" + std::string(NORVANE_CALC) + "' " +
                                                 GetParam() + " " + c.Args);
        ASSERT_EQ(r.Exit, 0) << c.Args;
        const nlohmann::ordered_json j = nlohmann::ordered_json::parse(
            r.Out.starts_with("{\n") ? r.Out : Lines(r.Out).at(c.Line)); // a point's: indented
        std::vector<std::string> keys;
        for (auto it = j.begin(); it != j.end(); ++it)
            keys.push_back(it.key());
        const auto model = std::find(keys.begin(), keys.end(), "model");
        ASSERT_NE(model, keys.end()) << c.Args;
        const bool series = c.Args.starts_with("--series");
        const std::vector<std::string> after =
            series ? std::vector<std::string>{"model", "elevation"}
                   : std::vector<std::string>{"model", "date", "elevation"};
        EXPECT_EQ(std::vector<std::string>(model, keys.end()), after) << c.Args;
        EXPECT_EQ(j["model"], point["model"]) << c.Args;
        EXPECT_EQ(j["date"], tables ? c.TablesDate : c.FullDate) << c.Args;
        EXPECT_EQ(j["elevation"],
                  (nlohmann::ordered_json{
                      {"value", c.Value}, {"unit", c.Unit}, {"reference", c.Reference}}))
            << c.Args;
        EXPECT_TRUE(j["warnings"].is_array()) << c.Args;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ModesEngines, ::testing::ValuesIn(kEngines),
                         [](const auto& info) {
                             return std::string(info.index == 0   ? "Tables"
                                                : info.index == 1 ? "DefaultIgrf14"
                                                                  : "Wmmhr");
                         });

} // namespace
