// file_metadata.h - what made a GIS file, kept as its format allows: a GeoJSON's members, a
// shapefile's attributes (a GeoPackage keeps them as its dataset's metadata items).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <cpl_string.h>

#include <string_view>

class GDALDataset;
class OGRFeature;
class OGRLayer;

namespace norvane::gis {

// The items as the members of a GeoJSON feature collection, the text of GDAL's NATIVE_DATA
// layer option; a file name's bytes that are no UTF-8 as U+FFFD.
std::string GeoJsonMembers(const std::map<std::string, std::string>& metadata);

// Keeps metadata in a new dataset of the driver named driver before its layer is created: a
// GeoPackage's items are set on dataset and its layer's description (LayerDescription) comes in
// the layer options returned, a GeoJSON's members too (the text of either held in native, which
// must outlive the layer's creation); the other formats keep theirs as attributes
// (CreateMetadataFields), or none.
CPLStringList MetadataLayerOptions(GDALDataset& dataset, std::string_view driver,
                                   const std::map<std::string, std::string>& metadata,
                                   std::string& native);

// The items in one line a GIS program shows as a layer's description (a GeoPackage's, in
// gpkg_contents): "Model IGRF 14 (IGRF14.shc, epoch 2025.0, degree 13, SHA-256 ...); date
// 2025-06-15 (decimal year 2025.452055); elevation 0 km above the WGS84 ellipsoid", then the
// other items ("; element F; interval 2000; unit nT") and the warnings; empty without a model.
std::string LayerDescription(const std::map<std::string, std::string>& metadata);

// An attribute's name for a metadata key: lower case, without the NORVANE_ prefix (a netCDF
// global attribute's).
std::string MetadataAttributeName(std::string key);

// A shapefile's attribute name for a metadata key: MetadataAttributeName cut to 10 characters.
std::string ShapefileName(std::string key);

// The metadata a shapefile's features carry: each attribute's index and its text.
using MetadataFields = std::vector<std::pair<int, std::string>>;

// Creates a shapefile layer's attribute for each item (a real one for the items that hold a
// number, NORVANE_ELEVATION_KM, NORVANE_DECIMAL_YEAR, ...), but those whose name an attribute
// of the layer holds already; false when one cannot be created.
bool CreateMetadataFields(OGRLayer& layer, const std::map<std::string, std::string>& metadata,
                          MetadataFields& fields);

// Sets a feature's metadata attributes.
void SetMetadataFields(OGRFeature& feature, const MetadataFields& fields);

} // namespace norvane::gis
