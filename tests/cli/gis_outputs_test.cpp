// gis_outputs_test.cpp - norvane-calc's files as GIS tools take them: cell registration's exact
// extent and its reprojection with gdalwarp, read back with GDAL against the CSV grid.
#include "run_command.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using norvane::test::RunCommand;

const std::string kCalc =
    std::string(NORVANE_CALC) + " --tables --model IGRF --year 2025 --date 2025-06-15";

struct DatasetCloser {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

class GisOutputs : public testing::Test {
  protected:
    static void SetUpTestSuite() { GDALAllRegister(); }
    void SetUp() override {
        static int count = 0;
        dir_ = fs::temp_directory_path() / ("norvane-gis-outputs-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(++count));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Runs a command that must succeed and print no error (GDAL's included).
    void Succeeds(const std::string& command) const {
        const auto r = RunCommand(command + " 2>&1");
        EXPECT_EQ(r.Exit, 0) << command << "\n" << r.Out;
        EXPECT_EQ(r.Out.find("ERROR"), std::string::npos) << command << "\n" << r.Out;
    }

    fs::path dir_;
};

// The CSV grid's lines: latitude, longitude and the seven values.
std::vector<std::vector<double>> CsvRows(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line)) {
        std::vector<double> values;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ','))
            values.push_back(std::stod(field));
        rows.push_back(values);
    }
    return rows;
}

TEST_F(GisOutputs, CellRegistrationCoversTheWorldExactlyWithTheCsvGridsValues) {
    ASSERT_EQ(
        RunCommand(kCalc + " --grid --step 2 --registration cell -o " + Path("cell.tif")).Exit, 0);
    ASSERT_EQ(
        RunCommand(kCalc + " --grid --step 2 --registration cell -o " + Path("cell.csv")).Exit, 0);
    const Dataset d(GDALDataset::Open(Path("cell.tif").c_str(), GDAL_OF_RASTER));
    ASSERT_TRUE(d);
    double t[6];
    ASSERT_EQ(d->GetGeoTransform(t), CE_None);
    EXPECT_EQ(t[0], -180.0);
    EXPECT_EQ(t[3], 90.0);
    EXPECT_EQ(t[1], 2.0);
    EXPECT_EQ(t[5], -2.0);
    EXPECT_EQ(d->GetRasterXSize(), 180);
    EXPECT_EQ(d->GetRasterYSize(), 90);
    const auto rows = CsvRows(Path("cell.csv"));
    ASSERT_EQ(rows.size(), 180u * 90u);
    // The first node is the centre of the north-west cell; the CSV and the raster agree node by
    // node.
    EXPECT_EQ(rows[0][0], 89.0);
    EXPECT_EQ(rows[0][1], -179.0);
    for (int band = 1; band <= 7; ++band) {
        std::vector<double> values(180 * 90);
        ASSERT_EQ(d->GetRasterBand(band)->RasterIO(GF_Read, 0, 0, 180, 90, values.data(), 180, 90,
                                                   GDT_Float64, 0, 0, nullptr),
                  CE_None);
        for (std::size_t i = 0; i < values.size(); i += 37)
            EXPECT_NEAR(values[i], rows[i][static_cast<std::size_t>(band) + 1],
                        1e-9 * (1 + std::fabs(values[i])))
                << band << " " << i;
    }
}

TEST_F(GisOutputs, BothRegistrationsReprojectAsTheReadmeShows) {
    ASSERT_EQ(
        RunCommand(kCalc + " --grid --step 1 --registration cell -o " + Path("cell.tif")).Exit, 0);
    ASSERT_EQ(RunCommand(kCalc + " --grid --step 1 -o " + Path("node.tif")).Exit, 0);
    // The node grid reaches half a step beyond the poles and the 180th meridian: brought onto
    // the world's frame first (between its nodes, bilinear).
    Succeeds("gdalwarp -q -r bilinear -te -180 -90 180 90 -tr 1 1 " + Path("node.tif") + " " +
             Path("node-world.tif"));
    for (const std::string source : {"cell.tif", "node-world.tif"}) {
        Succeeds("gdalwarp -q -t_srs EPSG:3857 -te_srs EPSG:4326 -te -180 -85 180 85 " +
                 Path(source) + " " + Path(source + ".3857.tif"));
        Succeeds("gdalwarp -q -t_srs EPSG:3413 -te -3850000 -5350000 3750000 5850000 -tr 25000 "
                 "25000 " +
                 Path(source) + " " + Path(source + ".3413.tif"));
        const Dataset d(GDALDataset::Open(Path(source + ".3413.tif").c_str(), GDAL_OF_RASTER));
        ASSERT_TRUE(d) << source;
        EXPECT_EQ(d->GetRasterXSize(), 304);
    }
}

TEST_F(GisOutputs, NodeRegistrationIsTheDefaultByteForByte) {
    ASSERT_EQ(RunCommand(kCalc + " --grid --step 5 -o " + Path("a.csv")).Exit, 0);
    ASSERT_EQ(RunCommand(kCalc + " --grid --step 5 --registration node -o " + Path("b.csv")).Exit,
              0);
    std::ifstream a(Path("a.csv")), b(Path("b.csv"));
    const std::string textA((std::istreambuf_iterator<char>(a)), {});
    const std::string textB((std::istreambuf_iterator<char>(b)), {});
    EXPECT_EQ(textA, textB);
    EXPECT_EQ(textA.substr(textA.find('\n') + 1, 7), "90,-180");
    const auto r = RunCommand(kCalc + " --grid --registration pixel -o " + Path("c.csv") + " 2>&1");
    EXPECT_EQ(r.Exit, 2);
    EXPECT_NE(r.Out.find("--registration must be node or cell"), std::string::npos) << r.Out;
}

// The features of a vector file's first layer, each as its attributes' texts by name and types.
struct Feature {
    std::map<std::string, std::string> Text;
    std::map<std::string, OGRFieldType> Type;
};

std::vector<Feature> Features(const std::string& path) {
    const Dataset d(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
    EXPECT_TRUE(d) << path;
    std::vector<Feature> features;
    if (!d)
        return features;
    OGRLayer* layer = d->GetLayer(0);
    for (auto& f : *layer) {
        Feature feature;
        for (int i = 0; i < f->GetFieldCount(); ++i) {
            const OGRFieldDefn* defn = f->GetFieldDefnRef(i);
            feature.Text[defn->GetNameRef()] = f->GetFieldAsString(i);
            feature.Type[defn->GetNameRef()] = defn->GetType();
        }
        features.push_back(std::move(feature));
    }
    return features;
}

TEST_F(GisOutputs, DeclinationLinesCarryTheirLabelAndDirectionInEveryFormat) {
    for (const std::string name : {"iso.geojson", "iso.shp", "iso.gpkg", "iso.kml"}) {
        ASSERT_EQ(RunCommand(kCalc + " --isogonic --step 2 --interval 10 -o " + Path(name)).Exit, 0)
            << name;
        const auto features = Features(Path(name));
        ASSERT_FALSE(features.empty()) << name;
        // KML names each placemark by its label (read back as Name).
        const bool kml = name.ends_with(".kml");
        const std::string level = name.ends_with(".shp") ? "declinatio" : "declination";
        std::set<std::string> directions;
        for (const Feature& f : features) {
            const double d = std::stod(f.Text.at(level));
            const std::string label = f.Text.at(kml ? "Name" : "label");
            const std::string direction = f.Text.at("direction");
            directions.insert(direction);
            char want[32];
            std::snprintf(want, sizeof want, "%g\u00b0%s", std::fabs(d),
                          d > 0   ? " E"
                          : d < 0 ? " W"
                                  : "");
            EXPECT_EQ(label, want) << name;
            EXPECT_EQ(direction, d > 0 ? "E" : d < 0 ? "W" : "agonic") << name;
            if (!kml) {
                EXPECT_EQ(f.Type.at(level), OFTReal) << name;
            }
        }
        EXPECT_EQ(directions, (std::set<std::string>{"E", "W", "agonic"})) << name;
    }
    // --contours D the same; another element has no labels.
    ASSERT_EQ(RunCommand(kCalc + " --contours D --step 2 -o " + Path("d.geojson")).Exit, 0);
    EXPECT_EQ(Features(Path("d.geojson")).front().Text.count("direction"), 1u);
    ASSERT_EQ(RunCommand(kCalc + " --contours F --step 2 -o " + Path("f.geojson")).Exit, 0);
    EXPECT_EQ(Features(Path("f.geojson")).front().Text.count("label"), 0u);
}

TEST_F(GisOutputs, ShapefilesTypeTheirNumbersAsNumbersAndHoldZonesAndPoles) {
    ASSERT_EQ(RunCommand(kCalc + " --contours F --step 2 -o " + Path("f.shp")).Exit, 0);
    const auto lines = Features(Path("f.shp"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().Type.at("elevation_"), OFTReal);
    EXPECT_EQ(lines.front().Type.at("interval"), OFTReal);
    EXPECT_EQ(std::stod(lines.front().Text.at("interval")), 2000);
    EXPECT_EQ(lines.front().Type.at("value"), OFTReal);

    for (const std::string name : {"z.shp", "z.kml"}) {
        ASSERT_EQ(RunCommand(kCalc + " --zones --step 1 -o " + Path(name)).Exit, 0) << name;
        const auto zones = Features(Path(name));
        ASSERT_EQ(zones.size(), 2u) << name;
        const std::string field = name.ends_with(".kml") ? "Name" : "zone";
        EXPECT_EQ(zones[0].Text.at(field), "blackout") << name;
        EXPECT_EQ(zones[1].Text.at(field), "caution") << name;
    }
    EXPECT_EQ(Features(Path("z.shp")).front().Type.at("elevation_"), OFTReal);
    ASSERT_EQ(
        RunCommand(std::string(NORVANE_CALC) + " --poles --from 2020 --to 2022 -o " + Path("p.shp"))
            .Exit,
        0);
    const auto poles = Features(Path("p.shp"));
    ASSERT_EQ(poles.size(), 12u); // 3 years, dip and geomagnetic, north and south
    EXPECT_EQ(poles.front().Type.at("year"), OFTReal);
    EXPECT_EQ(poles.front().Type.at("from"), OFTReal);
    EXPECT_EQ(poles.front().Text.at("kind"), "dip");
}

} // namespace
