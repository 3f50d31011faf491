// gis_outputs_test.cpp - norvane-calc's files as GIS tools take them: cell registration's exact
// extent and its reprojection with gdalwarp, read back with GDAL against the CSV grid.
#include "run_command.h"
#include "scratch_disk.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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

using norvane::test::Contents;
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
    const std::string textA = Contents(Path("a.csv"));
    const std::string textB = Contents(Path("b.csv"));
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

// A GeoPackage's layer describes what made it (gpkg_contents' description, which QGIS shows), in
// one line of the same provenance as its metadata items, for both engines and each kind of file.
TEST_F(GisOutputs, GeoPackageLayersDescribeTheirProvenance) {
    const std::string calc = NORVANE_CALC;
    const struct {
        std::string Args, Layer, Has;
    } kCases[] = {
        {kCalc + " --isogonic --step 10", "isogonic",
         "Model IGRF2025 (IGRF2025.MD, epoch 2025.0, degree 12, SHA-256 "},
        {calc + " --date 2025-06-15 --contours F --step 10", "contours",
         "; element F; interval 2000; unit nT"},
        {calc + " --model WMMHR --date 2025.5 --elev 1000 --elev-unit m --zones --step 10", "zones",
         "Model WMMHR-2025 (WMMHR2025.COF, epoch 2025.0, degree 133, SHA-256 "},
        {calc + " --tables --poles --from 2020 --to 2022", "poles", "; from 2020; step 1; to 2022"},
        {calc + " --tables --model WMM --year 2025 --date 2031-06-01 --isogonic --step 10",
         "isogonic", "; warnings: extrapolated"},
    };
    for (const auto& c : kCases) {
        const std::string path = Path(c.Layer + ".gpkg");
        fs::remove(path);
        ASSERT_EQ(RunCommand(c.Args + " -o " + path + " 2>/dev/null").Exit, 0) << c.Args;
        const Dataset d(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
        ASSERT_TRUE(d) << c.Args;
        OGRLayer* layer = d->GetLayerByName(c.Layer.c_str());
        ASSERT_NE(layer, nullptr) << c.Args;
        const char* description = layer->GetMetadataItem("DESCRIPTION");
        ASSERT_NE(description, nullptr) << c.Args;
        const std::string text = description;
        EXPECT_NE(text.find(c.Has), std::string::npos) << c.Args << "\n" << text;
        for (const char* key :
             {"NORVANE_MODEL", "NORVANE_MODEL_FILE", "NORVANE_MODEL_EPOCH", "NORVANE_MODEL_DEGREE",
              "NORVANE_MODEL_SHA256", "NORVANE_DATE", "NORVANE_DECIMAL_YEAR", "NORVANE_ELEVATION",
              "NORVANE_HEIGHT_REFERENCE"}) {
            const char* item = d->GetMetadataItem(key);
            ASSERT_NE(item, nullptr) << c.Args << " " << key;
            EXPECT_NE(text.find(item), std::string::npos) << c.Args << " " << key << "\n" << text;
        }
    }
}

// A band of a raster, row after row.
std::vector<double> BandValues(GDALDataset& d, int band) {
    std::vector<double> values(static_cast<std::size_t>(d.GetRasterXSize()) *
                               static_cast<std::size_t>(d.GetRasterYSize()));
    EXPECT_EQ(d.GetRasterBand(band)->RasterIO(GF_Read, 0, 0, d.GetRasterXSize(), d.GetRasterYSize(),
                                              values.data(), d.GetRasterXSize(), d.GetRasterYSize(),
                                              GDT_Float64, 0, 0, nullptr),
              CE_None);
    return values;
}

TEST_F(GisOutputs, BandsTypesAndFormatsHoldTheCsvGridsValues) {
    const std::string bands = " --grid --step 3 --bands D,dD_dt,F,dF_dt,GV,grid_declination";
    ASSERT_EQ(RunCommand(kCalc + bands + " -o " + Path("b.csv")).Exit, 0);
    ASSERT_EQ(RunCommand(kCalc + bands + " -o " + Path("b.tif")).Exit, 0);
    ASSERT_EQ(RunCommand(kCalc + bands + " --type float32 -o " + Path("b32.tif")).Exit, 0);
    ASSERT_EQ(RunCommand(kCalc + bands + " --cog -o " + Path("cog.tif")).Exit, 0);
    ASSERT_EQ(RunCommand(kCalc + bands + " -o " + Path("b.nc")).Exit, 0);
    // The CSV's columns: latitude, longitude, then the bands; GV empty below 55 degrees.
    std::ifstream in(Path("b.csv"));
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "latitude,longitude,D,dD_dt,F,dF_dt,GV,grid_declination");
    std::vector<std::vector<double>> csv;
    for (std::string line; std::getline(in, line);) {
        std::vector<double> values;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');)
            values.push_back(field.empty() ? NAN : std::stod(field));
        while (values.size() < 8)
            values.push_back(NAN);
        csv.push_back(values);
    }
    ASSERT_EQ(csv.size(), 121u * 61u);
    // The seven elements' own path gives the same D and F.
    ASSERT_EQ(RunCommand(kCalc + " --grid --step 3 -o " + Path("e.csv")).Exit, 0);
    const auto elements = CsvRows(Path("e.csv"));
    for (std::size_t i = 0; i < csv.size(); i += 7) {
        EXPECT_EQ(csv[i][2], elements[i][2]) << i;
        EXPECT_EQ(csv[i][4], elements[i][8]) << i;
    }
    for (const std::string name : {"b.tif", "b32.tif", "cog.tif"}) {
        const Dataset d(GDALDataset::Open(Path(name).c_str(), GDAL_OF_RASTER));
        ASSERT_TRUE(d) << name;
        ASSERT_EQ(d->GetRasterCount(), 6) << name;
        EXPECT_STREQ(d->GetRasterBand(2)->GetDescription(), "dD_dt");
        EXPECT_STREQ(d->GetRasterBand(4)->GetUnitType(), "nT/yr");
        const bool single = name == "b32.tif";
        EXPECT_EQ(d->GetRasterBand(1)->GetRasterDataType(), single ? GDT_Float32 : GDT_Float64);
        if (name == "cog.tif") {
            const char* layout = d->GetMetadataItem("LAYOUT", "IMAGE_STRUCTURE");
            ASSERT_NE(layout, nullptr);
            EXPECT_STREQ(layout, "COG");
        }
        for (int band = 1; band <= 6; ++band) {
            const auto values = BandValues(*d, band);
            for (std::size_t i = 0; i < values.size(); i += 11) {
                const double want = csv[i][static_cast<std::size_t>(band) + 1];
                if (std::isnan(want)) {
                    EXPECT_TRUE(std::isnan(values[i])) << name << " " << band << " " << i;
                    continue;
                }
                EXPECT_NEAR(values[i], want, (single ? 1e-6 : 1e-12) * (1 + std::fabs(want)))
                    << name << " " << band << " " << i;
            }
        }
    }
    // netCDF: CF coordinates and units, read by GDAL's netCDF driver and by xarray.
    const Dataset nc(
        GDALDataset::Open(("NETCDF:\"" + Path("b.nc") + "\":dF_dt").c_str(), GDAL_OF_RASTER));
    ASSERT_TRUE(nc);
    EXPECT_EQ(nc->GetRasterXSize(), 121);
    const auto dF = BandValues(*nc, 1);
    // GDAL turns the north-to-south rows of a netCDF's lat around only where it says so: find
    // the first row's latitude.
    const char* first = nc->GetMetadataItem("lat#units");
    EXPECT_NE(first, nullptr);
    const auto xarray = RunCommand(
        "/usr/bin/python3 -c \"import xarray as x; d = x.open_dataset('" + Path("b.nc") +
        "'); print(d['dF_dt'].attrs['units'], d['lat'].attrs['units'], d.attrs['Conventions'], "
        "repr(float(d['dF_dt'].sel(lat=45, lon=-72))), repr(float(d['D'].sel(lat=-30, "
        "lon=0))))\" 2>&1");
    if (xarray.Out.find("No module named") == std::string::npos) {
        const std::size_t at45 = static_cast<std::size_t>((90 - 45) / 3) * 121 + (180 - 72) / 3;
        const std::size_t atS30 = static_cast<std::size_t>((90 + 30) / 3) * 121 + 180 / 3;
        char want[160];
        std::snprintf(want, sizeof want, "nT/year degrees_north CF-1.8 %.17g %.17g\n", csv[at45][5],
                      csv[atS30][2]);
        // repr gives the shortest text of the same double: compare the numbers.
        double a = 0, b = 0;
        ASSERT_EQ(std::sscanf(xarray.Out.c_str(), "nT/year degrees_north CF-1.8 %lf %lf", &a, &b),
                  2)
            << xarray.Out;
        // The CSV's text holds 14 digits.
        EXPECT_NEAR(a, csv[at45][5], 1e-11 * std::fabs(a));
        EXPECT_NEAR(b, csv[atS30][2], 1e-11 * std::fabs(b));
    }
}

TEST_F(GisOutputs, DashWritesTheTextFormatsToStandardOutput) {
    struct Case {
        std::string Args;
        std::string File; // the same run into a file
    };
    const Case cases[] = {
        {" --grid --step 10", "g.csv"},
        {" --grid --step 10 --bands D,dD_dt", "b.csv"},
        {" --poles --from 2025 --to 2026", "p.csv"}, // --date applies to no series
        {" --table --step 30", "t.json"},
        {" --isogonic --step 5 --interval 20", "i.geojson"},
        {" --zones --step 2", "z.geojson"},
    };
    for (const Case& c : cases) {
        const std::string calc =
            c.Args.find("--poles") != std::string::npos ? std::string(NORVANE_CALC) : kCalc;
        const auto out = RunCommand(calc + c.Args + " -o - 2>/dev/null");
        ASSERT_EQ(out.Exit, 0) << c.Args;
        ASSERT_EQ(RunCommand(calc + c.Args + " -o " + Path(c.File) + " 2>/dev/null").Exit, 0);
        if (c.File.ends_with(".json")) { // the same table, whatever day each was written
            auto got = nlohmann::json::parse(out.Out);
            auto want = nlohmann::json::parse(Contents(Path(c.File)));
            got.erase("generated");
            want.erase("generated");
            EXPECT_EQ(got, want);
            continue;
        }
        if (!c.File.ends_with(".geojson")) {
            EXPECT_EQ(out.Out, Contents(Path(c.File))) << c.Args;
            continue;
        }
        // GeoJSON: the same features.
        std::ofstream(Path("stdout.geojson")) << out.Out;
        const auto want = Features(Path(c.File));
        const auto got = Features(Path("stdout.geojson"));
        ASSERT_EQ(got.size(), want.size()) << c.Args;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].Text, want[i].Text) << c.Args;
    }
    // A format of its own extension, and none that needs a file.
    const auto header = RunCommand(kCalc + " --table -o -.h 2>/dev/null");
    EXPECT_EQ(header.Out.rfind("/* norvane_table.h", 0), 0u);
    const auto tif = RunCommand(kCalc + " --grid --step 30 -o -.tif 2>&1");
    EXPECT_NE(tif.Exit, 0);
    EXPECT_NE(tif.Out.find("needs a regular file"), std::string::npos) << tif.Out;
    // ./-.csv is a file.
    ASSERT_EQ(
        RunCommand("cd " + dir_.string() + " && " + kCalc + " --grid --step 30 -o ./-.csv").Exit,
        0);
    EXPECT_TRUE(fs::exists(dir_ / "-.csv"));
}

TEST_F(GisOutputs, BandsAndTypesThatDoNotReadAreRefusedWithTheValidNames) {
    struct Case {
        std::string Args;
        const char* Says;
    };
    const Case cases[] = {
        {"--grid --bands D,Q -o x.tif", "no band is named 'Q'; the bands are D, I, H, X, Y, Z, F, "
                                        "dD_dt"},
        {"--grid --bands D,D -o x.tif", "'D' is named twice"},
        {"--grid --bands sigma_D -o x.tif", "sigma_D needs --coefficients"},
        {"--grid --type float16 -o x.tif", "--type must be float32 or float64"},
        {"--grid --type float32 -o x.csv", "--type and --cog apply to raster files"},
        {"--grid --cog -o x.nc", "--cog writes a GeoTIFF"},
        {"--isogonic --bands D -o x.gpkg", "--bands applies to --grid only"},
    };
    for (const Case& c : cases) {
        // Each run in the scratch directory, which a refused run leaves empty.
        const auto r = RunCommand("cd " + dir_.string() + " && " + kCalc + " " + c.Args + " 2>&1");
        EXPECT_EQ(r.Exit, 2) << c.Args;
        EXPECT_NE(r.Out.find(c.Says), std::string::npos) << c.Args << ": " << r.Out;
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}

} // namespace
