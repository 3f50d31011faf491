// line_file.h - writing lines of equal value as GIS line features through GDAL's vector drivers.
#pragma once

#include "checked_writes.h"
#include "contours.h"
#include "file_metadata.h"
#include "output_file.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class GDALDataset;
class OGRLayer;
class OGRLineString;

namespace norvane::gis {

class GdalFailureTrap;

// The GDAL driver for a file name's extension: .gpkg GeoPackage, .geojson or .json GeoJSON,
// .shp ESRI Shapefile, .kml KML (either case); nothing for any other.
const char* LineDriverFor(const std::string& path) noexcept;

// A line's points as a GDAL line string, longitude first.
std::unique_ptr<OGRLineString> LineGeometry(const ContourLine& line);

// A file of line features in EPSG:4326, each with the real attribute named attribute holding
// its level and, with markBlackout, the integer attribute "blackout" (1 for a line that runs
// where the field's direction is unreliable, else 0), with labelDeclination the text attributes
// "label" ("10° E") and "direction" (E, W or agonic) of a declination line, in a layer named
// layerName (a
// shapefile's layer takes its file's name). Written as an OutputFile of path: path changes only
// at Close(), and not at all when anything fails. Lines may be written in several parts, so
// that a caller never holds them all.
class LineFile {
  public:
    // Throws OutputError when the file cannot be created.
    // metadata (the model and date that made the lines) is kept as the format allows: a
    // GeoPackage's metadata items, a GeoJSON's members, a shapefile's attributes of every
    // feature.
    LineFile(const std::string& path, const std::string& layerName, const std::string& attribute,
             bool markBlackout = false, bool labelDeclination = false,
             const std::map<std::string, std::string>& metadata = {});
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // More of a GeoPackage's dataset metadata; the other formats keep what the constructor was
    // given.
    void SetMetadata(const std::map<std::string, std::string>& metadata);
    // Appends lines; throws OutputError as soon as a write fails.
    void Write(const std::vector<ContourLine>& lines);
    // Finishes the file and puts it in place of path; throws OutputError on failure.
    void Close();

  private:
    bool Failed() const noexcept;
    [[noreturn]] void Fail();

    OutputFile Output;
    CheckedWrites Checked;
    std::unique_ptr<GdalFailureTrap> Failures;
    std::unique_ptr<GDALDataset> Dataset;
    OGRLayer* Layer = nullptr;
    bool MarkBlackout = false;
    bool LabelDeclination = false;
    // The attributes' places in the layer (KML's layers hold fields of their own first).
    int LevelField = 0, BlackoutField = -1, LabelField = -1, DirectionField = -1;
    MetadataFields Provenance; // a shapefile's metadata attributes
    bool InTransaction = false;
};

// Writes lines into a LineFile of path at once.
void WriteLines(const std::string& path, const std::string& layerName, const std::string& attribute,
                const std::vector<ContourLine>& lines, bool markBlackout = false);

} // namespace norvane::gis
