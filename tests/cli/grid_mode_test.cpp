// grid_mode_test.cpp - norvane-calc --grid and --isogonic run as a program, their files read back
// with GDAL and held against the library's own records.
#include "contours.h"
#include "node_elements.h"
#include "real48.h"
#include "run_command.h"
#include "zelkor.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using norvane::Store;
using norvane::gis::ElementsOf;
using norvane::gis::WrappedAngle;

const std::string kModel = NORVANE_MODELS_DIR "/IGRF2025.MD";
const std::string kDate = "06/15/2025";

using norvane::test::RunResult;

struct DatasetCloser {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// The library's record at a node, as the program asks for it.
TFieldResult Record(double latitude, double longitude, double elevation = 0) {
    TDateArg date{};
    std::strcpy(date.Text, kDate.c_str());
    TModelArg model{};
    std::strcpy(model.Text, kModel.c_str());
    return ZELKORC(date, Store(latitude), Store(longitude), Store(elevation), model);
}

class GridFiles : public testing::Test {
  protected:
    static void SetUpTestSuite() { GDALAllRegister(); }
    void SetUp() override {
        static int count = 0;
        dir_ = fs::temp_directory_path() /
               ("norvane-grid-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "intl.ini") << "[intl]\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    RunResult Run(const std::string& args) {
        const std::string command =
            "NORVANE_INTL='" + (dir_ / "intl.ini").string() + "' '" + NORVANE_CALC +
            "' --model-file '" + kModel + "' " +
            (args.find("--date") == std::string::npos ? "--date " + kDate : "") + " " + args +
            " 2>&1 < /dev/null";
        return norvane::test::RunCommand(command);
    }

    static Dataset Open(const std::string& path, unsigned flags) {
        return Dataset(GDALDataset::Open(path.c_str(), flags));
    }

    fs::path dir_;
};

// The node of pixel (column, row): the centre of the pixel by the file's georeferencing.
void NodeOf(GDALDataset& d, int column, int row, double& lon, double& lat) {
    double t[6];
    ASSERT_EQ(d.GetGeoTransform(t), CE_None);
    lon = t[0] + (column + 0.5) * t[1] + (row + 0.5) * t[2];
    lat = t[3] + (column + 0.5) * t[4] + (row + 0.5) * t[5];
}

std::vector<double> Band(GDALDataset& d, int band) {
    std::vector<double> values(static_cast<std::size_t>(d.GetRasterXSize()) * d.GetRasterYSize());
    EXPECT_EQ(d.GetRasterBand(band)->RasterIO(GF_Read, 0, 0, d.GetRasterXSize(), d.GetRasterYSize(),
                                              values.data(), d.GetRasterXSize(), d.GetRasterYSize(),
                                              GDT_Float64, 0, 0, nullptr),
              CE_None);
    return values;
}

// The parameterised cases below are named by their Name, also in the test listing.
template <class Case>
requires requires(const Case& c) {
    c.Name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

struct RegionCase {
    const char* Name;
    const char* Args;
    int Columns, Rows;
    double FirstLon, NorthLat, Step;
};

class GeoTiffRegions : public GridFiles, public testing::WithParamInterface<RegionCase> {};

TEST_P(GeoTiffRegions, PixelCentresAreTheNodesAndHoldTheLibrarysRecord) {
    const RegionCase& c = GetParam();
    const std::string path = File("grid.tif");
    const RunResult r = Run(std::string("--grid ") + c.Args + " --elev 10 -o '" + path + "'");
    ASSERT_EQ(r.Exit, 0) << r.Out;
    const Dataset d = Open(path, GDAL_OF_RASTER);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->GetRasterXSize(), c.Columns);
    ASSERT_EQ(d->GetRasterYSize(), c.Rows);
    ASSERT_EQ(d->GetRasterCount(), 7);
    const OGRSpatialReference* srs = d->GetSpatialRef();
    ASSERT_NE(srs, nullptr);
    EXPECT_STREQ(srs->GetAuthorityCode(nullptr), "4326");
    EXPECT_STREQ(d->GetMetadataItem("AREA_OR_POINT"), "Area");

    const char* names = "DIHXYZF";
    for (int b = 1; b <= 7; ++b) {
        GDALRasterBand* band = d->GetRasterBand(b);
        EXPECT_EQ(band->GetRasterDataType(), GDT_Float64);
        EXPECT_EQ(band->GetDescription()[0], names[b - 1]) << band->GetDescription();
        EXPECT_STREQ(band->GetUnitType(), b <= 2 ? "deg" : "nT");
    }
    std::vector<std::vector<double>> bands;
    for (int b = 1; b <= 7; ++b)
        bands.push_back(Band(*d, b));
    // Corners, edges and inner nodes.
    for (const int column : {0, c.Columns / 3, c.Columns - 1}) {
        for (const int row : {0, c.Rows / 2, c.Rows - 1}) {
            double lon, lat;
            NodeOf(*d, column, row, lon, lat);
            EXPECT_NEAR(lon, c.FirstLon + column * c.Step, 1e-9);
            EXPECT_NEAR(lat, c.NorthLat - row * c.Step, 1e-9);
            const TFieldResult record =
                Record(c.NorthLat - row * c.Step,
                       norvane::gis::WrappedLongitude(c.FirstLon + column * c.Step), 10);
            ASSERT_EQ(record.Status, '0');
            const auto expected = ElementsOf(record);
            for (int b = 0; b < 7; ++b)
                EXPECT_EQ(bands[b][static_cast<std::size_t>(row) * c.Columns + column], expected[b])
                    << names[b] << " at " << lat << " " << lon;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Regions, GeoTiffRegions,
    testing::Values(RegionCase{"inner", "--region -20/30/-10/40 --step 2.5", 21, 21, -20, 40, 2.5},
                    // east of 180 the nodes go on eastward, evaluated at their longitude - 360
                    RegionCase{"across_180", "--region 170/-170/-10/10 --step 5", 5, 5, 170, 10, 5},
                    // the pole row itself
                    RegionCase{"north_pole", "--region -180/180/75/90 --step 15", 25, 2, -180, 90,
                               15},
                    RegionCase{"south_pole", "--region 0/45/-90/-80 --step 5", 10, 3, 0, -80, 5}),
    [](const testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.Name); });

TEST_F(GridFiles, CsvHoldsEveryNodeRowsFromTheNorthInFullPrecision) {
    const std::string path = File("grid.csv");
    const RunResult r = Run("--grid --region 175/-178/-1/1 --step 1 -o '" + path + "'");
    ASSERT_EQ(r.Exit, 0) << r.Out;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "latitude,longitude,D,I,H,X,Y,Z,F");
    int count = 0;
    const double firstLat[] = {1, 0, -1};
    const double lon[] = {175, 176, 177, 178, 179, 180, -179, -178};
    while (std::getline(in, line)) {
        const double expectedLat = firstLat[count / 8];
        const double expectedLon = lon[count % 8];
        std::istringstream fields(line);
        std::string field;
        std::vector<double> values;
        while (std::getline(fields, field, ','))
            values.push_back(std::stod(field));
        ASSERT_EQ(values.size(), 9u) << line;
        EXPECT_EQ(values[0], expectedLat);
        EXPECT_EQ(values[1], expectedLon);
        const auto expected = ElementsOf(Record(expectedLat, expectedLon));
        for (int e = 0; e < 7; ++e)
            EXPECT_NEAR(values[2 + e], expected[e], std::fabs(expected[e]) * 1e-13) << line;
        ++count;
    }
    EXPECT_EQ(count, 24);
}

TEST_F(GridFiles, ThreadsOfTheirOwnGiveTheSameFileAsOne) {
    std::string files[2];
    const char* jobs[] = {"1", "4"};
    for (int i = 0; i < 2; ++i) {
        const std::string path = File(std::string("grid") + jobs[i] + ".csv");
        const RunResult r = Run(std::string("--grid --region -30/30/-20/20 --step 2 --jobs ") +
                                jobs[i] + " -o '" + path + "'");
        ASSERT_EQ(r.Exit, 0) << r.Out;
        std::ifstream in(path);
        files[i].assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(std::count(files[0].begin(), files[0].end(), '\n'), 1 + 31 * 21);
    EXPECT_TRUE(files[0] == files[1]);
}

// The declination grid of a region at a step, from --grid, to judge the lines against.
struct DeclinationGrid {
    int Columns = 0, Rows = 0;
    double West = 0, North = 0, Step = 0;
    std::vector<double> D;
    double At(int column, int row) const {
        return D[static_cast<std::size_t>(row) * Columns + column];
    }
};

// The lines of a vector file: level and points.
std::vector<norvane::gis::ContourLine> ReadLines(GDALDataset& d, int& invalid) {
    std::vector<norvane::gis::ContourLine> lines;
    invalid = 0;
    OGRLayer* layer = d.GetLayer(0);
    EXPECT_NE(layer, nullptr);
    // A shapefile's attribute names hold at most 10 characters.
    const char* attribute =
        std::string(d.GetDriverName()) == "ESRI Shapefile" ? "declinatio" : "declination";
    EXPECT_GE(layer->GetLayerDefn()->GetFieldIndex(attribute), 0);
    for (auto& feature : *layer) {
        const OGRGeometry* g = feature->GetGeometryRef();
        if (g == nullptr || wkbFlatten(g->getGeometryType()) != wkbLineString || !g->IsValid() ||
            g->toLineString()->getNumPoints() < 2) {
            ++invalid;
            continue;
        }
        norvane::gis::ContourLine line{feature->GetFieldAsDouble(attribute), {}};
        const OGRLineString* ls = g->toLineString();
        for (int i = 0; i < ls->getNumPoints(); ++i)
            line.Points.push_back({ls->getX(i), ls->getY(i)});
        lines.push_back(std::move(line));
    }
    return lines;
}

struct LineCase {
    const char* Name;
    const char* Region;
    double Step;
    const char* File;
};

class IsogonicFiles : public GridFiles, public testing::WithParamInterface<LineCase> {
  protected:
    DeclinationGrid Grid(const LineCase& c) {
        const std::string path = File("d.tif");
        const RunResult r = Run(std::string("--grid --region ") + c.Region + " --step " +
                                std::to_string(c.Step) + " -o '" + path + "'");
        EXPECT_EQ(r.Exit, 0) << r.Out;
        const Dataset d = Open(path, GDAL_OF_RASTER);
        DeclinationGrid g;
        if (!d)
            return g;
        g.Columns = d->GetRasterXSize();
        g.Rows = d->GetRasterYSize();
        g.Step = c.Step;
        NodeOf(*d, 0, 0, g.West, g.North);
        g.D = Band(*d, 1);
        return g;
    }
};

TEST_P(IsogonicFiles, LinesAreValidAndEachLiesWhereTheDeclinationHasItsLevel) {
    const LineCase& c = GetParam();
    const DeclinationGrid grid = Grid(c);
    ASSERT_GT(grid.Columns, 0);
    const std::string path = File(c.File);
    const RunResult r = Run(std::string("--isogonic --region ") + c.Region + " --step " +
                            std::to_string(c.Step) + " -o '" + path + "'");
    ASSERT_EQ(r.Exit, 0) << r.Out;
    const Dataset d = Open(path, GDAL_OF_VECTOR);
    ASSERT_TRUE(d);
    const OGRSpatialReference* srs = d->GetLayer(0)->GetSpatialRef();
    ASSERT_NE(srs, nullptr);
    EXPECT_TRUE(srs->IsGeographic());
    int invalid = 0;
    const auto lines = ReadLines(*d, invalid);
    EXPECT_EQ(invalid, 0);
    ASSERT_FALSE(lines.empty());

    int zeroPoints = 0;
    for (const auto& line : lines) {
        EXPECT_EQ(std::fmod(line.Level, 10), 0) << line.Level;
        for (const auto& p : line.Points) {
            EXPECT_GE(p.Longitude, -180);
            EXPECT_LE(p.Longitude, 180);
            // The cell of the point, on the grid's continuous longitudes.
            double lon = p.Longitude;
            if (lon < grid.West - 1e-9)
                lon += 360;
            const double fc = (lon - grid.West) / grid.Step;
            const double fr = (grid.North - p.Latitude) / grid.Step;
            ASSERT_GE(fc, -1e-9);
            ASSERT_LE(fc, grid.Columns - 1 + 1e-9);
            const int c0 = std::min(static_cast<int>(std::floor(fc + 1e-9)), grid.Columns - 2);
            const int r0 = std::min(static_cast<int>(std::floor(fr + 1e-9)), grid.Rows - 2);
            // A node of the point's cell within a right angle of the line's level. A line
            // drawn along the jump from +180 to -180 would cross cells of declinations near
            // ±180 at every level.
            double nearest = 180;
            for (const int dc : {0, 1})
                for (const int dr : {0, 1})
                    nearest = std::min(
                        nearest, std::fabs(WrappedAngle(grid.At(c0 + dc, r0 + dr) - line.Level)));
            EXPECT_LT(nearest, 90) << line.Level << " at " << p.Latitude << " " << p.Longitude;
            const int cn = static_cast<int>(std::lround(fc));
            const int rn = static_cast<int>(std::lround(fr));
            if (line.Level != 0)
                continue;
            // The agonic line between neighbours whose declination changes sign: on a row or a
            // column of nodes, between the two nodes there. Where a node of the cell lies more
            // than a right angle away, the line ends inside the cell (the turn of the
            // declination there, next to a magnetic pole, is not followed).
            bool farCorner = false;
            for (const int dc : {0, 1})
                for (const int dr : {0, 1})
                    farCorner |= std::fabs(grid.At(c0 + dc, r0 + dr)) > 90;
            const bool onRow = std::fabs(fr - std::round(fr)) < 1e-5;
            const bool onColumn = std::fabs(fc - std::round(fc)) < 1e-5;
            if (farCorner)
                continue;
            ASSERT_TRUE(onRow || onColumn) << p.Latitude << " " << p.Longitude;
            const double a = onRow ? grid.At(c0, rn) : grid.At(cn, r0);
            const double b = onRow ? grid.At(c0 + 1, rn) : grid.At(cn, r0 + 1);
            EXPECT_LE(a * b, 1e-9) << a << " " << b << " at " << p.Latitude << " " << p.Longitude;
            ++zeroPoints;
        }
    }
    EXPECT_GT(zeroPoints, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IsogonicFiles,
    testing::Values(LineCase{"world_geopackage", "-180/180/-90/90", 5, "iso.gpkg"},
                    LineCase{"world_geojson", "-180/180/-90/90", 5, "iso.geojson"},
                    LineCase{"world_shapefile", "-180/180/-90/90", 5, "iso.shp"},
                    // the north magnetic pole and the 180th meridian in one region
                    LineCase{"arctic_across_180", "90/-100/50/90", 2, "arctic.gpkg"},
                    LineCase{"south_magnetic_pole", "100/170/-80/-50", 1, "south.geojson"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.Name); });

TEST_F(GridFiles, TheIntervalSetsTheLevels) {
    const std::string path = File("iso.geojson");
    const RunResult r = Run("--isogonic --step 5 --interval 45 -o '" + path + "'");
    ASSERT_EQ(r.Exit, 0) << r.Out;
    const Dataset d = Open(path, GDAL_OF_VECTOR);
    ASSERT_TRUE(d);
    int invalid = 0;
    std::set<double> levels;
    for (const auto& line : ReadLines(*d, invalid))
        levels.insert(line.Level);
    EXPECT_EQ(levels, (std::set<double>{-135, -90, -45, 0, 45, 90, 135, 180}));
}

struct ErrorCase {
    const char* Name;
    const char* Args;
    int Exit;
    const char* Message;
};

class GridErrors : public GridFiles, public testing::WithParamInterface<ErrorCase> {};

TEST_P(GridErrors, AreReportedWithTheirExitStatusAndWriteNoFile) {
    const ErrorCase& c = GetParam();
    std::string args = c.Args;
    const auto at = args.find("OUT");
    if (at != std::string::npos)
        args.replace(at, 3, File("out"));
    const RunResult r = Run(args);
    EXPECT_EQ(r.Exit, c.Exit) << r.Out;
    EXPECT_NE(r.Out.find(c.Message), std::string::npos) << r.Out;
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string().substr(0, 3), "out") << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridErrors,
    testing::Values(
        ErrorCase{"no_output", "--grid", 2, "need -o FILE"},
        ErrorCase{"grid_extension", "--grid -o OUT.gpkg", 2, "writes .tif or .csv"},
        ErrorCase{"line_extension", "--isogonic -o OUT.tif", 2,
                  "writes .gpkg, .geojson, .shp or .kml"},
        ErrorCase{"region", "--grid --region 10/20/30 -o OUT.tif", 2, "W/E/S/N"},
        ErrorCase{"step", "--grid --step 0 -o OUT.tif", 2, "--step"},
        ErrorCase{"no_nodes", "--grid --region 0.2/0.8/0/1 -o OUT.tif", 2, "no multiple"},
        ErrorCase{"one_row", "--grid --region 0/10/5/5.5 -o OUT.csv", 2, "at least 2 of each"},
        ErrorCase{"one_column", "--isogonic --region 0/0.5/0/10 -o OUT.gpkg", 2,
                  "at least 2 of each"},
        ErrorCase{"too_many_nodes", "--grid --step 0.0114 -o OUT.csv", 2,
                  "estimated at 498.6 million nodes (limit 50.0 million)"},
        ErrorCase{"too_large_a_csv", "--grid --step 0.05 -o OUT.csv", 2,
                  "a 3.1 GB file (limit 1.0 GB)"},
        ErrorCase{"too_many_lines", "--isogonic --step 1 --interval 0.001 -o OUT.geojson", 2,
                  "--force runs it as it is"},
        ErrorCase{"interval", "--isogonic --interval 0 -o OUT.gpkg", 2, "--interval"},
        ErrorCase{"tiny_interval", "--isogonic --interval 1e-7 -o OUT.gpkg", 2, "0.001 to 180"},
        ErrorCase{"interval_for_grid", "--grid --interval 5 -o OUT.tif", 2,
                  "--isogonic and --contours only"},
        ErrorCase{"jobs", "--grid --jobs 0 -o OUT.tif", 2, "--jobs"},
        ErrorCase{"point", "--grid --lat 10 --lon 10 -o OUT.tif", 2, "do not apply"},
        ErrorCase{"both", "--grid --isogonic -o OUT.tif", 2, "cannot be combined"},
        ErrorCase{"output_without_grid", "--lat 10 --lon 10 -o OUT.tif", 2, "--grid"},
        ErrorCase{"unwritable", "--grid --step 30 -o /nonexistent/grid.tif", 3,
                  "norvane-calc: cannot write /nonexistent/grid.tif: No such file or directory"},
        ErrorCase{"unwritable_lines", "--isogonic --step 30 -o /nonexistent/lines.gpkg", 3,
                  "norvane-calc: cannot write /nonexistent/lines.gpkg: No such file or directory"},
        ErrorCase{"date", "--grid --date 13/45/2025 --step 30 -o OUT.tif", 1, "Data error"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.Name); });

// A date outside the model file's years warns on standard error and in the metadata of a GeoTIFF
// or a GeoPackage of lines; a date within them leaves both without a warning.
TEST_F(GridFiles, AnExtrapolatedGridSaysSoOnStandardErrorAndInItsMetadata) {
    const struct {
        const char* Date;
        const char* Warnings; // NORVANE_WARNINGS, or null
    } cases[] = {{"1950-01-01", "extrapolated"}, {"2025-06-15", nullptr}};
    for (const auto& c : cases) {
        const std::string path = File("grid.tif");
        const RunResult r =
            Run(std::string("--grid --step 30 --date ") + c.Date + " -o '" + path + "'");
        ASSERT_EQ(r.Exit, 0) << r.Out;
        EXPECT_EQ(r.Out.find("norvane-calc: warning: extrapolated") != std::string::npos,
                  c.Warnings != nullptr)
            << r.Out;
        const Dataset d = Open(path, GDAL_OF_RASTER);
        ASSERT_TRUE(d);
        const char* warnings = d->GetMetadataItem("NORVANE_WARNINGS");
        if (c.Warnings == nullptr)
            EXPECT_EQ(warnings, nullptr) << warnings;
        else
            EXPECT_STREQ(warnings, c.Warnings);
    }
    const RunResult lines =
        Run("--isogonic --step 30 --date 1950-01-01 -o '" + File("lines.gpkg") + "'");
    EXPECT_EQ(lines.Exit, 0) << lines.Out;
    EXPECT_NE(lines.Out.find("norvane-calc: warning: extrapolated"), std::string::npos)
        << lines.Out;
    const Dataset gpkg = Open(File("lines.gpkg"), GDAL_OF_VECTOR);
    ASSERT_TRUE(gpkg);
    EXPECT_STREQ(gpkg->GetMetadataItem("NORVANE_WARNINGS"), "extrapolated");
    // The provenance of every file, under the same keys for the tables as for a full model.
    EXPECT_STREQ(gpkg->GetMetadataItem("NORVANE_DATE"), "1950-01-01");
    EXPECT_STREQ(gpkg->GetMetadataItem("NORVANE_MODEL_FILE"), "IGRF2025.MD");
    EXPECT_STREQ(gpkg->GetMetadataItem("NORVANE_MODEL_DEGREE"), "12");
    EXPECT_EQ(std::string(gpkg->GetMetadataItem("NORVANE_MODEL_SHA256")).size(), 64u);
    EXPECT_STREQ(gpkg->GetMetadataItem("NORVANE_ELEVATION"), "0 km");
    EXPECT_STREQ(gpkg->GetMetadataItem("NORVANE_HEIGHT_REFERENCE"), "WGS84 ellipsoid");
}

// The isogonic lines' GeoJSON carries the provenance as members of its feature collection, a
// shapefile as attributes of every feature, as the charts' files do.
TEST_F(GridFiles, IsogonicLinesCarryTheirModelAndDateInEveryFormat) {
    ASSERT_EQ(Run("--isogonic --step 30 -o '" + File("lines.geojson") + "'").Exit, 0);
    std::ifstream geojson(File("lines.geojson"));
    const std::string text{std::istreambuf_iterator<char>(geojson), {}};
    EXPECT_NE(text.find("\"NORVANE_MODEL_FILE\": \"IGRF2025.MD\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"NORVANE_DATE\": \"2025-06-15\""), std::string::npos);
    ASSERT_EQ(Run("--isogonic --step 30 -o '" + File("lines.shp") + "'").Exit, 0);
    const Dataset shp = Open(File("lines.shp"), GDAL_OF_VECTOR);
    ASSERT_TRUE(shp);
    OGRLayer* layer = shp->GetLayer(0);
    std::unique_ptr<OGRFeature> first(layer->GetNextFeature());
    ASSERT_TRUE(first);
    EXPECT_STREQ(first->GetFieldAsString("model_file"), "IGRF2025.MD");
    EXPECT_STREQ(first->GetFieldAsString("date"), "2025-06-15");
}

TEST_F(GridFiles, AMissingModelFileFailsOnceWithTheLibrarysMessage) {
    const std::string command = "'" NORVANE_CALC "' --model-file /nonexistent/IGRF2025.MD --grid "
                                "-o '" +
                                File("out.tif") + "' 2>&1";
    const RunResult r = norvane::test::RunCommand(command);
    EXPECT_EQ(r.Exit, 1);
    EXPECT_NE(r.Out.find("Model file invalid (status 1)"), std::string::npos) << r.Out;
    EXPECT_FALSE(fs::exists(File("out.tif")));
}

} // namespace
