// gdal_setup.cpp - registering GDAL's drivers once per process, its spatial reference for
// longitude/latitude on WGS 84, a grid raster's georeferencing, and the failures GDAL reports
// while a file is written.
#include "gdal_setup.h"

#include <cpl_error.h>
#include <gdal.h>
#include <gdal_priv.h>

#include <cerrno>
#include <mutex>

namespace norvane::gis {

void GeoreferenceGrid(GDALDataset& dataset, const GridLayout& layout,
                      const std::map<std::string, std::string>& metadata) {
    double transform[6] = {layout.Longitude(0) - layout.Step / 2, layout.Step, 0,
                           layout.Latitude(0) + layout.Step / 2,  0,           -layout.Step};
    dataset.SetGeoTransform(transform);
    const OGRSpatialReference srs = Wgs84LongitudeLatitude();
    dataset.SetSpatialRef(&srs);
    dataset.SetMetadataItem("AREA_OR_POINT", "Area");
    for (const auto& [key, value] : metadata)
        dataset.SetMetadataItem(key.c_str(), value.c_str());
}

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

GdalFailureTrap::GdalFailureTrap() {
    CPLPushErrorHandlerEx([](CPLErr errorClass, CPLErrorNum number,
                             const char* message) { Handle(errorClass, number, message); },
                          this);
}

GdalFailureTrap::~GdalFailureTrap() {
    CPLPopErrorHandler();
}

void GdalFailureTrap::Handle(int errorClass, int /*errorNumber*/, const char* message) {
    const int error = errno; // the failed write's, before anything here changes it
    auto* trap = static_cast<GdalFailureTrap*>(CPLGetErrorHandlerUserData());
    if (trap == nullptr || errorClass < CE_Failure || trap->HasFailed)
        return;
    trap->HasFailed = true;
    trap->FirstMessage = message != nullptr ? message : "";
    trap->FirstErrno = error;
}

CPLStringList TiffOptions(const char* predictor, int threads) {
    CPLStringList options;
    options.SetNameValue("COMPRESS", "DEFLATE");
    options.SetNameValue("PREDICTOR", predictor);
    options.SetNameValue("BIGTIFF", "IF_SAFER");
    options.SetNameValue("NUM_THREADS", std::to_string(threads > 0 ? threads : 1).c_str());
    return options;
}

} // namespace norvane::gis
