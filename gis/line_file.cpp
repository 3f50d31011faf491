// line_file.cpp - writing lines of equal value as GIS line features through GDAL's vector drivers.
#include "line_file.h"

#include "file_extension.h"
#include "gdal_setup.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace norvane::gis {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + CPLGetLastErrorMsg());
}

} // namespace

const char* LineDriverFor(const std::string& path) noexcept {
    const std::string ext = LowerExtension(path);
    if (ext == ".gpkg")
        return "GPKG";
    if (ext == ".geojson" || ext == ".json")
        return "GeoJSON";
    if (ext == ".shp")
        return "ESRI Shapefile";
    return nullptr;
}

void WriteLines(const std::string& path, const std::string& layerName, const std::string& attribute,
                const std::vector<ContourLine>& lines) {
    const char* driverName = LineDriverFor(path);
    if (driverName == nullptr)
        throw std::runtime_error("no line format for " + path);
    EnsureGdalDrivers();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    if (driver == nullptr)
        throw std::runtime_error(std::string("GDAL has no ") + driverName + " driver");
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        driver->Delete(path.c_str());
    CPLErrorReset();
    std::unique_ptr<GDALDataset> dataset(
        driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset)
        Fail("cannot create " + path);
    OGRSpatialReference srs = Wgs84LongitudeLatitude();
    OGRLayer* layer = dataset->CreateLayer(layerName.c_str(), &srs, wkbLineString, nullptr);
    if (layer == nullptr)
        Fail("cannot create the layer in " + path);
    OGRFieldDefn field(attribute.c_str(), OFTReal);
    if (layer->CreateField(&field) != OGRERR_NONE)
        Fail("cannot create the field " + attribute);
    const bool transaction = dataset->StartTransaction() == OGRERR_NONE;
    for (const ContourLine& line : lines) {
        OGRFeature feature(layer->GetLayerDefn());
        feature.SetField(0, line.Level);
        auto geometry = std::make_unique<OGRLineString>();
        geometry->setNumPoints(static_cast<int>(line.Points.size()));
        for (std::size_t i = 0; i < line.Points.size(); ++i)
            geometry->setPoint(static_cast<int>(i), line.Points[i].Longitude,
                               line.Points[i].Latitude);
        feature.SetGeometryDirectly(geometry.release());
        if (layer->CreateFeature(&feature) != OGRERR_NONE)
            Fail("writing a line to " + path + " failed");
    }
    if (transaction && dataset->CommitTransaction() != OGRERR_NONE)
        Fail("writing " + path + " failed");
    CPLErrorReset();
    dataset.reset(); // closing writes what is left
    if (CPLGetLastErrorType() >= CE_Failure)
        Fail("writing " + path + " failed");
}

} // namespace norvane::gis
