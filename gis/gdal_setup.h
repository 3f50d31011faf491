// gdal_setup.h - registering GDAL's drivers once per process, its spatial reference for
// longitude/latitude on WGS 84, a grid raster's georeferencing and compression, and the failures
// GDAL reports while a file is written.
#pragma once

#include "grid_layout.h"

#include <cpl_string.h>
#include <ogr_spatialref.h>

#include <map>
#include <string>

class GDALDataset;

namespace norvane::gis {

// Registers every GDAL driver the first time it is called, and keeps GDAL from printing its
// messages itself (each failure is reported with its message); safe from any thread.
void EnsureGdalDrivers();

// EPSG:4326 with longitude first, as GIS files hold their coordinates.
OGRSpatialReference Wgs84LongitudeLatitude();

// A grid's raster in EPSG:4326 with each node the centre of its pixel (pixel-is-area, the
// raster's edges half a step outside the outermost nodes), and the metadata items.
void GeoreferenceGrid(GDALDataset& dataset, const GridLayout& layout,
                      const std::map<std::string, std::string>& metadata);

// A grid raster's GeoTIFF creation options: DEFLATE with the floating-point predictor (the GTiff
// driver's "3", the COG driver's "YES"), BigTIFF when needed, compressed on threads (at least one).
CPLStringList TiffOptions(const char* predictor, int threads);

// While it lives, the first failure GDAL reports on this thread is kept (its message and the
// system's errno at that moment), so that a write that failed inside a driver is seen at once
// even where the driver's call returns no failure.
class GdalFailureTrap {
  public:
    GdalFailureTrap();
    ~GdalFailureTrap();
    GdalFailureTrap(const GdalFailureTrap&) = delete;
    GdalFailureTrap& operator=(const GdalFailureTrap&) = delete;

    bool Failed() const noexcept { return HasFailed; }
    const std::string& Message() const noexcept { return FirstMessage; }
    int Errno() const noexcept { return FirstErrno; }

  private:
    static void Handle(int errorClass, int errorNumber, const char* message);
    bool HasFailed = false;
    std::string FirstMessage;
    int FirstErrno = 0;
};

} // namespace norvane::gis
