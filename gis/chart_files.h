// chart_files.h - the charts' GIS files: element lines, weak-field zones and pole positions.
#pragma once

#include "contours.h"
#include "field_zones.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace norvane::gis {

// Items describing the computation (NORVANE_MODEL, NORVANE_DATE, ...): a GeoPackage keeps them
// as the dataset's metadata, a GeoJSON file as members of its feature collection; a shapefile,
// which has no metadata, gets each as a text attribute of every feature (named in lower case
// without the NORVANE_ prefix, cut to 10 characters).
using FileMetadata = std::map<std::string, std::string>;

// The GDAL driver for an area file's extension, that of the lines' files (LineDriverFor): .gpkg
// GeoPackage, .geojson or .json GeoJSON, .shp ESRI Shapefile, .kml KML; nothing for any other.
const char* AreaDriverFor(const std::string& path) noexcept;

// Lines of one element in EPSG:4326, layer "contours", attributes value (real, the level) and
// element (its name, "D" ... "dF"); .gpkg, .geojson/.json or .shp. A file that is there is
// replaced. Throws std::runtime_error on failure.
void WriteElementLines(const std::string& path, const std::string& element,
                       const std::vector<ContourLine>& lines, const FileMetadata& metadata);

// The same with the lines made a share at a time, so that no more than one share is held:
// produce calls its argument with each share in turn, and the file holds them all in that order.
// With markBlackout (D's lines, fitted as --isogonic's) each line also has the integer attribute
// blackout: 1 for a piece where H is below 2000 nT, 0 for the others.
using LineSink = std::function<void(const std::vector<ContourLine>& lines)>;
void WriteElementLineShares(const std::string& path, const std::string& element,
                            const std::function<void(const LineSink& write)>& produce,
                            const FileMetadata& metadata, bool markBlackout = false);

// The zones in EPSG:4326, layer "zones", one multipolygon feature per zone with the attribute
// zone ("blackout", "caution"); .gpkg or .geojson/.json. Throws std::runtime_error on failure.
void WriteZones(const std::string& path, const std::vector<FieldZone>& zones,
                const FileMetadata& metadata);

// One pole position at a year.
struct PoleFeature {
    double Year = 0;
    std::string Kind;       // "dip" or "geomagnetic"
    std::string Hemisphere; // "N" or "S"
    GeoPoint Position;
};

// The poles as point features in EPSG:4326, layer "poles", attributes year (real), kind and
// hemisphere; .geojson/.json or .gpkg. Throws std::runtime_error on failure.
void WritePoles(const std::string& path, const std::vector<PoleFeature>& poles,
                const FileMetadata& metadata);

} // namespace norvane::gis
