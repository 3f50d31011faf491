// gdal_setup.cpp - registering GDAL's drivers once per process, and its spatial reference.
#include "gdal_setup.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace norvane::gis {

void EnsureGdalDrivers() {
    static std::once_flag once;
    std::call_once(once, [] {
        // GDAL's messages reach the user through the errors that carry them, once.
        CPLSetErrorHandler(CPLQuietErrorHandler);
        GDALAllRegister();
    });
}

OGRSpatialReference Wgs84LongitudeLatitude() {
    OGRSpatialReference srs;
    srs.importFromEPSG(4326);
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return srs;
}

} // namespace norvane::gis
