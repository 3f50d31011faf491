// gdal_setup.h - registering GDAL's drivers once per process, and its spatial reference for
// longitude/latitude on WGS 84.
#pragma once

#include <ogr_spatialref.h>

namespace norvane::gis {

// Registers every GDAL driver the first time it is called, and keeps GDAL from printing its
// messages itself (each failure is reported with its message); safe from any thread.
void EnsureGdalDrivers();

// EPSG:4326 with longitude first, as GIS files hold their coordinates.
OGRSpatialReference Wgs84LongitudeLatitude();

} // namespace norvane::gis
