// contour_raster.cpp - a grid's node values as the in-memory raster GDAL's contouring reads, and
// the in-memory store its lines or polygons are written to.
#include "contour_raster.h"

#include "gdal_setup.h"

#include <cstdio>
#include <stdexcept>

namespace norvane::gis {
namespace {

DatasetPtr CreateDataset(const char* driverName, int columns, int rows, int bands,
                         GDALDataType type) {
    EnsureGdalDrivers();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    if (driver == nullptr)
        throw std::runtime_error(std::string("GDAL has no ") + driverName + " driver");
    DatasetPtr dataset(driver->Create("", columns, rows, bands, type, nullptr));
    if (!dataset)
        throw std::runtime_error(std::string("GDAL could not create a ") + driverName + " dataset");
    return dataset;
}

} // namespace

DatasetPtr NodeRaster(const GridLayout& layout) {
    DatasetPtr raster = CreateDataset("MEM", layout.Columns, layout.Rows, 1, GDT_Float64);
    double transform[6] = {layout.Longitude(0) - layout.Step / 2, layout.Step, 0,
                           layout.Latitude(0) + layout.Step / 2,  0,           -layout.Step};
    raster->SetGeoTransform(transform);
    return raster;
}

void WriteNodeRow(GDALRasterBand& band, int row, std::vector<double>& values) {
    for (double& v : values)
        if (std::isnan(v))
            v = kContourNoData;
    const int columns = static_cast<int>(values.size());
    if (band.RasterIO(GF_Write, 0, row, columns, 1, values.data(), columns, 1, GDT_Float64, 0, 0,
                      nullptr) != CE_None)
        throw std::runtime_error("GDAL could not fill its contouring raster");
}

DatasetPtr FeatureStore() {
    return CreateDataset("Memory", 0, 0, 0, GDT_Unknown);
}

std::string NoDataOption() {
    char option[48];
    std::snprintf(option, sizeof option, "NODATA=%.17g", kContourNoData);
    return option;
}

} // namespace norvane::gis
