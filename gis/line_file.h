// line_file.h - writing lines of equal value as GIS line features through GDAL's vector drivers.
#pragma once

#include "contours.h"

#include <string>
#include <vector>

namespace norvane::gis {

// The GDAL driver for a file name's extension: .gpkg GeoPackage, .geojson or .json GeoJSON,
// .shp ESRI Shapefile (either case); nothing for any other.
const char* LineDriverFor(const std::string& path) noexcept;

// Writes lines to path as line features in EPSG:4326, each with the real attribute named
// attribute holding its level, in a layer named layerName (a shapefile's layer takes its file's
// name). A file that is there is replaced. Throws std::runtime_error on failure.
void WriteLines(const std::string& path, const std::string& layerName, const std::string& attribute,
                const std::vector<ContourLine>& lines);

} // namespace norvane::gis
