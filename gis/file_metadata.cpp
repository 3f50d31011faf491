// file_metadata.cpp - what made a GIS file, kept as its format allows: a GeoJSON's members, a
// shapefile's attributes (a GeoPackage keeps them as its dataset's metadata items).
#include "file_metadata.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace norvane::gis {
namespace {

// The items that hold a number, which a shapefile keeps as a real attribute.
bool IsNumericItem(const std::string& key, const std::string& value) {
    static const char* const kNumeric[] = {"NORVANE_ELEVATION_KM", "NORVANE_INTERVAL",
                                           "NORVANE_FROM",         "NORVANE_TO",
                                           "NORVANE_STEP",         "NORVANE_DECIMAL_YEAR",
                                           "NORVANE_MODEL_EPOCH",  "NORVANE_MODEL_DEGREE"};
    if (std::find(std::begin(kNumeric), std::end(kNumeric), key) == std::end(kNumeric))
        return false;
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    return !value.empty() && end == value.c_str() + value.size() && std::isfinite(v);
}

} // namespace

std::string GeoJsonMembers(const std::map<std::string, std::string>& metadata) {
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    for (const auto& [key, value] : metadata)
        members[key] = value;
    return members.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

CPLStringList MetadataLayerOptions(GDALDataset& dataset, std::string_view driver,
                                   const std::map<std::string, std::string>& metadata,
                                   std::string& native) {
    CPLStringList options;
    if (driver == "GeoJSON" && !metadata.empty()) {
        native = GeoJsonMembers(metadata);
        options.SetNameValue("NATIVE_DATA", native.c_str());
        options.SetNameValue("NATIVE_MEDIA_TYPE", "application/vnd.geo+json");
    }
    if (driver == "GPKG") {
        for (const auto& [key, value] : metadata)
            dataset.SetMetadataItem(key.c_str(), value.c_str());
        native = LayerDescription(metadata);
        if (!native.empty())
            options.SetNameValue("DESCRIPTION", native.c_str());
    }
    return options;
}

std::string LayerDescription(const std::map<std::string, std::string>& metadata) {
    const auto item = [&](const char* key) {
        const auto found = metadata.find(key);
        return found == metadata.end() ? std::string() : found->second;
    };
    if (item("NORVANE_MODEL").empty())
        return {};
    std::string text = "Model " + item("NORVANE_MODEL") + " (" + item("NORVANE_MODEL_FILE") +
                       ", epoch " + item("NORVANE_MODEL_EPOCH") + ", degree " +
                       item("NORVANE_MODEL_DEGREE") + ", SHA-256 " + item("NORVANE_MODEL_SHA256") +
                       "); date " + item("NORVANE_DATE") + " (decimal year " +
                       item("NORVANE_DECIMAL_YEAR") + "); elevation " + item("NORVANE_ELEVATION") +
                       " above the " + item("NORVANE_HEIGHT_REFERENCE");
    // What the layer holds beyond the model's provenance: the element, its interval, the years.
    static const char* const kDescribed[] = {
        "NORVANE_MODEL",        "NORVANE_MODEL_FILE",   "NORVANE_MODEL_EPOCH",
        "NORVANE_MODEL_DEGREE", "NORVANE_MODEL_SHA256", "NORVANE_DATE",
        "NORVANE_DECIMAL_YEAR", "NORVANE_ELEVATION",    "NORVANE_HEIGHT_REFERENCE",
        "NORVANE_ELEVATION_KM", "NORVANE_WARNINGS"};
    for (const auto& [key, value] : metadata)
        if (std::find(std::begin(kDescribed), std::end(kDescribed), key) == std::end(kDescribed))
            text += "; " + MetadataAttributeName(key) + " " + value;
    if (!item("NORVANE_WARNINGS").empty())
        text += "; warnings: " + item("NORVANE_WARNINGS");
    return text;
}

std::string MetadataAttributeName(std::string key) {
    if (key.rfind("NORVANE_", 0) == 0)
        key.erase(0, 8);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::string ShapefileName(std::string key) {
    return MetadataAttributeName(std::move(key)).substr(0, 10);
}

bool CreateMetadataFields(OGRLayer& layer, const std::map<std::string, std::string>& metadata,
                          MetadataFields& fields) {
    for (const auto& [key, value] : metadata) {
        const std::string name = ShapefileName(key);
        // An item an attribute already holds (the element of a line) is not repeated.
        if (layer.GetLayerDefn()->GetFieldIndex(name.c_str()) >= 0)
            continue;
        const bool numeric = IsNumericItem(key, value);
        OGRFieldDefn field(name.c_str(), numeric ? OFTReal : OFTString);
        if (!numeric)
            field.SetWidth(static_cast<int>(std::clamp<std::size_t>(value.size(), 1, 254)));
        if (layer.CreateField(&field) != OGRERR_NONE)
            return false;
        fields.emplace_back(layer.GetLayerDefn()->GetFieldCount() - 1, value);
    }
    return true;
}

void SetMetadataFields(OGRFeature& feature, const MetadataFields& fields) {
    for (const auto& [index, value] : fields)
        if (feature.GetFieldDefnRef(index)->GetType() == OFTReal)
            feature.SetField(index, std::strtod(value.c_str(), nullptr));
        else
            feature.SetField(index, value.c_str());
}

} // namespace norvane::gis
