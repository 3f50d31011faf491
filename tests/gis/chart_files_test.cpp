// chart_files_test.cpp - the charts' GIS files read back through GDAL: their layers, attributes,
// geometries and the computation's metadata in each format.
#include "chart_files.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace norvane::gis;
namespace fs = std::filesystem;

// An item named as an attribute (the element) is kept by the attribute alone in a shapefile.
const FileMetadata kMetadata = {
    {"NORVANE_MODEL", "IGRF2025.MD"}, {"NORVANE_DATE", "07/01/2025"}, {"NORVANE_ELEMENT", "dZ"}};

class ChartFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        static int count = 0;
        Dir = fs::temp_directory_path() /
              ("norvane-chart-files-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string File(const std::string& name) const { return (Dir / name).string(); }

    static std::unique_ptr<GDALDataset> Open(const std::string& path) {
        return std::unique_ptr<GDALDataset>(
            GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    }

    // The metadata as the format keeps it: dataset items, the collection's members (GDAL hands a
    // GeoJSON file's foreign members on as its native data), or a shapefile's attributes.
    static void ExpectMetadata(GDALDataset& dataset, const std::string& path) {
        const std::string ext = fs::path(path).extension().string();
        if (ext == ".gpkg") {
            EXPECT_STREQ(dataset.GetMetadataItem("NORVANE_MODEL"), "IGRF2025.MD");
            EXPECT_STREQ(dataset.GetMetadataItem("NORVANE_DATE"), "07/01/2025");
        } else if (ext == ".shp") {
            OGRLayer* layer = dataset.GetLayer(0);
            layer->ResetReading();
            std::unique_ptr<OGRFeature> feature(layer->GetNextFeature());
            ASSERT_TRUE(feature);
            EXPECT_STREQ(feature->GetFieldAsString("model"), "IGRF2025.MD");
            EXPECT_STREQ(feature->GetFieldAsString("date"), "07/01/2025");
            EXPECT_EQ(layer->GetLayerDefn()->GetFieldIndex("element_1"), -1);
        } else {
            std::string text;
            std::FILE* f = std::fopen(path.c_str(), "rb");
            ASSERT_NE(f, nullptr);
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                text.append(buffer, n);
            std::fclose(f);
            EXPECT_NE(text.find("\"NORVANE_MODEL\": \"IGRF2025.MD\""), std::string::npos) << text;
            EXPECT_NE(text.find("\"NORVANE_DATE\": \"07\\/01\\/2025\""), std::string::npos)
                << text.substr(0, 400);
        }
    }

    fs::path Dir;
};

TEST_F(ChartFiles, ElementLinesCarryValueElementAndMetadata) {
    const std::vector<ContourLine> lines = {{-20, {{-10, 5}, {-9, 6}, {-8, 6.5}}},
                                            {0, {{100, -40}, {101, -41}}}};
    for (const char* name : {"lines.gpkg", "lines.geojson", "lines.shp"}) {
        SCOPED_TRACE(name);
        WriteElementLines(File(name), "dZ", lines, kMetadata);
        WriteElementLines(File(name), "dZ", lines, kMetadata); // a file that is there is replaced
        auto dataset = Open(File(name));
        ASSERT_TRUE(dataset);
        OGRLayer* layer = dataset->GetLayer(0);
        ASSERT_EQ(layer->GetFeatureCount(), 2);
        layer->ResetReading();
        std::unique_ptr<OGRFeature> first(layer->GetNextFeature());
        EXPECT_DOUBLE_EQ(first->GetFieldAsDouble("value"), -20);
        EXPECT_STREQ(first->GetFieldAsString("element"), "dZ");
        const OGRLineString* line = first->GetGeometryRef()->toLineString();
        ASSERT_EQ(line->getNumPoints(), 3);
        EXPECT_DOUBLE_EQ(line->getX(2), -8);
        EXPECT_DOUBLE_EQ(line->getY(2), 6.5);
        ExpectMetadata(*dataset, File(name));
    }
}

TEST_F(ChartFiles, ZonesArePolygonFeaturesNamedByZone) {
    const std::vector<FieldZone> zones = {
        {"blackout", 2000, {{{{{0, 80}, {10, 80}, {10, 85}, {0, 80}}}}}},
        {"caution",
         6000,
         {{{{{-20, 70}, {20, 70}, {20, 90}, {-20, 90}, {-20, 70}},
            {{0, 80}, {10, 80}, {10, 85}, {0, 80}}}}, // a hole
          {{{{170, -60}, {180, -60}, {180, -50}, {170, -60}}}}}}};
    for (const char* name : {"zones.gpkg", "zones.geojson"}) {
        SCOPED_TRACE(name);
        WriteZones(File(name), zones, kMetadata);
        auto dataset = Open(File(name));
        ASSERT_TRUE(dataset);
        OGRLayer* layer = dataset->GetLayer(0);
        EXPECT_STREQ(layer->GetName(), "zones");
        ASSERT_EQ(layer->GetFeatureCount(), 2);
        layer->ResetReading();
        std::unique_ptr<OGRFeature> blackout(layer->GetNextFeature());
        std::unique_ptr<OGRFeature> caution(layer->GetNextFeature());
        EXPECT_STREQ(blackout->GetFieldAsString("zone"), "blackout");
        EXPECT_STREQ(caution->GetFieldAsString("zone"), "caution");
        const OGRGeometry* geometry = caution->GetGeometryRef();
        ASSERT_EQ(wkbFlatten(geometry->getGeometryType()), wkbMultiPolygon);
        EXPECT_EQ(geometry->toMultiPolygon()->getNumGeometries(), 2);
        EXPECT_EQ(geometry->toMultiPolygon()->getGeometryRef(0)->getNumInteriorRings(), 1);
        EXPECT_TRUE(geometry->IsValid());
        ExpectMetadata(*dataset, File(name));
    }
    EXPECT_THROW(WriteZones(File("zones.txt"), zones, kMetadata), std::runtime_error);
}

TEST_F(ChartFiles, PolesArePointsWithYearKindAndHemisphere) {
    const std::vector<PoleFeature> poles = {{2025, "dip", "N", {139.3, 85.8}},
                                            {2025.5, "geomagnetic", "S", {107.4, -80.8}}};
    WritePoles(File("poles.geojson"), poles, kMetadata);
    auto dataset = Open(File("poles.geojson"));
    ASSERT_TRUE(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    ASSERT_EQ(layer->GetFeatureCount(), 2);
    layer->ResetReading();
    std::unique_ptr<OGRFeature>(layer->GetNextFeature()).reset(); // the first
    std::unique_ptr<OGRFeature> second(layer->GetNextFeature());
    EXPECT_DOUBLE_EQ(second->GetFieldAsDouble("year"), 2025.5);
    EXPECT_STREQ(second->GetFieldAsString("kind"), "geomagnetic");
    EXPECT_STREQ(second->GetFieldAsString("hemisphere"), "S");
    const OGRPoint* point = second->GetGeometryRef()->toPoint();
    EXPECT_DOUBLE_EQ(point->getX(), 107.4);
    EXPECT_DOUBLE_EQ(point->getY(), -80.8);
    ExpectMetadata(*dataset, File("poles.geojson"));
}

TEST_F(ChartFiles, AFileThatCannotBeCreatedFails) {
    EXPECT_THROW(WriteElementLines(File("no/such/dir/lines.gpkg"), "D", {}, kMetadata),
                 std::runtime_error);
    EXPECT_THROW(WriteElementLines(File("lines.txt"), "D", {}, kMetadata), std::runtime_error);
}

} // namespace
