// line_file.cpp - writing lines of equal value as GIS line features through GDAL's vector drivers.
#include "line_file.h"

#include "declination_label.h"
#include "file_extension.h"
#include "gdal_setup.h"

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>

namespace norvane::gis {

const char* LineDriverFor(const std::string& path) noexcept {
    const std::string ext = LowerExtension(path);
    if (ext == ".gpkg")
        return "GPKG";
    if (ext == ".geojson" || ext == ".json")
        return "GeoJSON";
    if (ext == ".shp")
        return "ESRI Shapefile";
    if (ext == ".kml")
        return "KML";
    return nullptr;
}

LineFile::LineFile(const std::string& path, const std::string& layerName,
                   const std::string& attribute, bool markBlackout, bool labelDeclination,
                   const std::map<std::string, std::string>& metadata)
    : Output(path, LowerExtension(path) == ".geojson" || LowerExtension(path) == ".json"
                       ? OutputKind::Dataset
                       : OutputKind::SeekableDataset),
      Checked(Output.WritePath(), LowerExtension(path) != ".gpkg"),
      Failures(std::make_unique<GdalFailureTrap>()), MarkBlackout(markBlackout),
      LabelDeclination(labelDeclination) {
    const char* driverName = LineDriverFor(path);
    if (driverName == nullptr)
        throw OutputError("no line format for " + path);
    EnsureGdalDrivers();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    if (driver == nullptr)
        throw OutputError(std::string("GDAL has no ") + driverName + " driver");
    // KML names a placemark by its label and keeps every other attribute as its data.
    CPLStringList options;
    if (std::string_view(driverName) == "KML") {
        options.SetNameValue("NameField", labelDeclination ? "label" : "none");
        options.SetNameValue("DescriptionField", "none");
    }
    Dataset.reset(driver->Create(Checked.GdalPath().c_str(), 0, 0, 0, GDT_Unknown, options.List()));
    if (!Dataset)
        Fail();
    const std::string_view format = driverName;
    std::string members;
    CPLStringList layerOptions = MetadataLayerOptions(*Dataset, format, metadata, members);
    OGRSpatialReference srs = Wgs84LongitudeLatitude();
    Layer = Dataset->CreateLayer(layerName.c_str(), &srs, wkbLineString, layerOptions.List());
    if (Layer == nullptr)
        Fail();
    // Each attribute's place once created (a shapefile cuts a name to 10 characters).
    const auto create = [&](const char* name, OGRFieldType type) {
        OGRFieldDefn field(name, type);
        if (Layer->CreateField(&field) != OGRERR_NONE)
            Fail();
        return Layer->GetLayerDefn()->GetFieldCount() - 1;
    };
    LevelField = create(attribute.c_str(), OFTReal);
    if (MarkBlackout)
        BlackoutField = create("blackout", OFTInteger);
    if (LabelDeclination) {
        LabelField = create("label", OFTString);
        DirectionField = create("direction", OFTString);
    }
    if (format == "ESRI Shapefile" && !CreateMetadataFields(*Layer, metadata, Provenance))
        Fail();
    InTransaction = Dataset->StartTransaction() == OGRERR_NONE;
    if (Failed())
        Fail();
}

LineFile::~LineFile() {
    Dataset.reset(); // before Output removes the file
}

bool LineFile::Failed() const noexcept {
    return Checked.Failure() != 0 || Failures->Failed();
}

void LineFile::Fail() {
    Dataset.reset();
    Output.Fail(Checked.Failure() != 0 ? Checked.Failure() : Failures->Errno(),
                Failures->Message());
}

void LineFile::SetMetadata(const std::map<std::string, std::string>& metadata) {
    if (std::string_view(Dataset->GetDriverName()) != "GPKG")
        return;
    for (const auto& [key, value] : metadata)
        Dataset->SetMetadataItem(key.c_str(), value.c_str());
    if (Failed())
        Fail();
}

std::unique_ptr<OGRLineString> LineGeometry(const ContourLine& line) {
    auto geometry = std::make_unique<OGRLineString>();
    geometry->setNumPoints(static_cast<int>(line.Points.size()));
    for (std::size_t i = 0; i < line.Points.size(); ++i)
        geometry->setPoint(static_cast<int>(i), line.Points[i].Longitude, line.Points[i].Latitude);
    return geometry;
}

void LineFile::Write(const std::vector<ContourLine>& lines) {
    for (const ContourLine& line : lines) {
        OGRFeature feature(Layer->GetLayerDefn());
        feature.SetField(LevelField, line.Level);
        if (MarkBlackout)
            feature.SetField(BlackoutField, line.Blackout ? 1 : 0);
        if (LabelDeclination) {
            const DeclinationLabel label = LabelOfDeclination(line.Level);
            feature.SetField(LabelField, label.Label.c_str());
            feature.SetField(DirectionField, label.Direction.c_str());
        }
        SetMetadataFields(feature, Provenance);
        feature.SetGeometryDirectly(LineGeometry(line).release());
        if (Layer->CreateFeature(&feature) != OGRERR_NONE || Failed())
            Fail();
    }
}

void LineFile::Close() {
    if (InTransaction && Dataset->CommitTransaction() != OGRERR_NONE)
        Fail();
    Dataset.reset(); // closing writes what is left
    if (Failed())
        Fail();
    Output.Commit();
}

void WriteLines(const std::string& path, const std::string& layerName, const std::string& attribute,
                const std::vector<ContourLine>& lines, bool markBlackout) {
    LineFile file(path, layerName, attribute, markBlackout);
    file.Write(lines);
    file.Close();
}

} // namespace norvane::gis
