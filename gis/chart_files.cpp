// chart_files.cpp - the charts' GIS files: element lines, weak-field zones and pole positions,
// through GDAL's vector drivers.
#include "chart_files.h"

#include "declination_label.h"

#include "checked_writes.h"
#include "file_extension.h"
#include "file_metadata.h"
#include "gdal_setup.h"
#include "line_file.h"
#include "output_file.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace norvane::gis {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + CPLGetLastErrorMsg());
}

struct Attribute {
    std::string Name;
    OGRFieldType Type;
};

// Creates path with driverName, one layer of geometry type with the attributes, the metadata
// stored as the format allows, and calls fill with the layer and the metadata attributes (a
// shapefile's; none for the other formats) inside one transaction.
void WriteLayer(const std::string& path, const char* driverName, const std::string& layerName,
                OGRwkbGeometryType type, const std::vector<Attribute>& attributes,
                const FileMetadata& metadata,
                const std::function<void(OGRLayer&, const MetadataFields&)>& fill) {
    EnsureGdalDrivers();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    if (driver == nullptr)
        throw std::runtime_error(std::string("GDAL has no ") + driverName + " driver");
    // Written beside path and put in its place once complete; each write checked.
    OutputFile output(path, std::string(driverName) == "GeoJSON" ? OutputKind::Dataset
                                                                 : OutputKind::SeekableDataset);
    const CheckedWrites checked(output.WritePath(), std::string(driverName) != "GPKG");
    const GdalFailureTrap failures;
    std::unique_ptr<GDALDataset> dataset;
    const auto failed = [&] { return checked.Failure() != 0 || failures.Failed(); };
    const auto fail = [&] {
        dataset.reset();
        output.Fail(checked.Failure() != 0 ? checked.Failure() : failures.Errno(),
                    failures.Message());
    };
    // KML names a placemark by its label or zone and keeps every other attribute as its data.
    CPLStringList datasetOptions;
    if (std::string_view(driverName) == "KML") {
        const char* name = "none";
        for (const Attribute& a : attributes)
            if (a.Name == "label" || a.Name == "zone")
                name = a.Name == "label" ? "label" : "zone";
        datasetOptions.SetNameValue("NameField", name);
        datasetOptions.SetNameValue("DescriptionField", "none");
    }
    dataset.reset(
        driver->Create(checked.GdalPath().c_str(), 0, 0, 0, GDT_Unknown, datasetOptions.List()));
    if (!dataset)
        fail();
    const std::string driver_ = driverName;
    const bool shapefile = driver_ == "ESRI Shapefile";
    std::string native;
    CPLStringList layerOptions = MetadataLayerOptions(*dataset, driver_, metadata, native);
    OGRSpatialReference srs = Wgs84LongitudeLatitude();
    OGRLayer* layer = dataset->CreateLayer(layerName.c_str(), &srs, type, layerOptions.List());
    if (layer == nullptr)
        Fail("cannot create the layer in " + path);
    for (const Attribute& attribute : attributes) {
        OGRFieldDefn field(attribute.Name.c_str(), attribute.Type);
        if (layer->CreateField(&field) != OGRERR_NONE)
            Fail("cannot create the field " + attribute.Name);
    }
    MetadataFields metadataFields;
    if (shapefile && !CreateMetadataFields(*layer, metadata, metadataFields))
        Fail("cannot create the metadata fields");
    const bool transaction = dataset->StartTransaction() == OGRERR_NONE;
    try {
        fill(*layer, metadataFields);
    } catch (const std::runtime_error&) {
        if (failed())
            fail(); // the reason the feature could not be written
        throw;
    }
    if ((transaction && dataset->CommitTransaction() != OGRERR_NONE) || failed())
        fail();
    dataset.reset(); // closing writes what is left
    if (failed())
        fail();
    output.Commit();
}

void Create(OGRLayer& layer, OGRFeature& feature, const std::string& path) {
    if (layer.CreateFeature(&feature) != OGRERR_NONE)
        Fail("writing a feature to " + path + " failed");
}

} // namespace

const char* AreaDriverFor(const std::string& path) noexcept {
    return LineDriverFor(path); // the areas go into the formats the lines do
}

void WriteElementLines(const std::string& path, const std::string& element,
                       const std::vector<ContourLine>& lines, const FileMetadata& metadata) {
    WriteElementLineShares(
        path, element, [&](const LineSink& write) { write(lines); }, metadata);
}

void WriteElementLineShares(const std::string& path, const std::string& element,
                            const std::function<void(const LineSink& write)>& produce,
                            const FileMetadata& metadata, bool markBlackout) {
    const char* driver = LineDriverFor(path);
    if (driver == nullptr)
        throw std::runtime_error("no line format for " + path);
    std::vector<Attribute> fields = {{"value", OFTReal}, {"element", OFTString}};
    if (markBlackout)
        fields.push_back({"blackout", OFTInteger});
    // A declination line's chart label and the way the compass turns there.
    const bool labels = element == "D";
    if (labels) {
        fields.push_back({"label", OFTString});
        fields.push_back({"direction", OFTString});
    }
    WriteLayer(path, driver, "contours", wkbLineString, fields, metadata,
               [&](OGRLayer& layer, const MetadataFields& metadataFields) {
                   produce([&](const std::vector<ContourLine>& lines) {
                       for (const ContourLine& line : lines) {
                           OGRFeature feature(layer.GetLayerDefn());
                           // By name: KML's layers hold fields of their own before these.
                           feature.SetField("value", line.Level);
                           feature.SetField("element", element.c_str());
                           if (markBlackout)
                               feature.SetField("blackout", line.Blackout ? 1 : 0);
                           if (labels) {
                               const DeclinationLabel label = LabelOfDeclination(line.Level);
                               feature.SetField("label", label.Label.c_str());
                               feature.SetField("direction", label.Direction.c_str());
                           }
                           SetMetadataFields(feature, metadataFields);
                           feature.SetGeometryDirectly(LineGeometry(line).release());
                           Create(layer, feature, path);
                       }
                   });
               });
}

void WriteZones(const std::string& path, const std::vector<FieldZone>& zones,
                const FileMetadata& metadata) {
    const char* driver = AreaDriverFor(path);
    if (driver == nullptr)
        throw std::runtime_error("no area format for " + path);
    WriteLayer(path, driver, "zones", wkbMultiPolygon, {{"zone", OFTString}}, metadata,
               [&](OGRLayer& layer, const MetadataFields& metadataFields) {
                   for (const FieldZone& zone : zones) {
                       OGRFeature feature(layer.GetLayerDefn());
                       feature.SetField("zone", zone.Name.c_str());
                       SetMetadataFields(feature, metadataFields);
                       auto geometry = std::make_unique<OGRMultiPolygon>();
                       for (const ZonePolygon& polygon : zone.Polygons) {
                           auto part = std::make_unique<OGRPolygon>();
                           for (const auto& points : polygon.Rings) {
                               OGRLinearRing ring;
                               for (const GeoPoint& p : points)
                                   ring.addPoint(p.Longitude, p.Latitude);
                               part->addRing(&ring);
                           }
                           geometry->addGeometryDirectly(part.release());
                       }
                       feature.SetGeometryDirectly(geometry.release());
                       Create(layer, feature, path);
                   }
               });
}

void WritePoles(const std::string& path, const std::vector<PoleFeature>& poles,
                const FileMetadata& metadata) {
    const char* driver = AreaDriverFor(path);
    if (driver == nullptr)
        throw std::runtime_error("no point format for " + path);
    WriteLayer(path, driver, "poles", wkbPoint,
               {{"year", OFTReal}, {"kind", OFTString}, {"hemisphere", OFTString}}, metadata,
               [&](OGRLayer& layer, const MetadataFields& metadataFields) {
                   for (const PoleFeature& pole : poles) {
                       OGRFeature feature(layer.GetLayerDefn());
                       feature.SetField("year", pole.Year);
                       feature.SetField("kind", pole.Kind.c_str());
                       feature.SetField("hemisphere", pole.Hemisphere.c_str());
                       SetMetadataFields(feature, metadataFields);
                       feature.SetGeometryDirectly(
                           new OGRPoint(pole.Position.Longitude, pole.Position.Latitude));
                       Create(layer, feature, path);
                   }
               });
}

} // namespace norvane::gis
