// gis_outputs_test.cpp - norvane-calc's files as GIS tools take them: cell registration's exact
// extent and its reprojection with gdalwarp, read back with GDAL against the CSV grid.
#include "run_command.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using norvane::test::RunCommand;

const std::string kCalc = std::string(NORVANE_CALC) + " --model IGRF --year 2025 --date 2025-06-15";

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

} // namespace
