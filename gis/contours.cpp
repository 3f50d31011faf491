// contours.cpp - lines of equal value through a grid of node values, drawn by GDAL's contouring.
#include "contours.h"

#include "gdal_setup.h"

#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace norvane::gis {
namespace {

// Unknown nodes reach GDAL as this value, well away from every level.
constexpr double kNoData = -1e30;

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

DatasetPtr CreateDataset(const char* driverName, int columns, int rows, int bands) {
    EnsureGdalDrivers();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    if (driver == nullptr)
        throw std::runtime_error(std::string("GDAL has no ") + driverName + " driver");
    DatasetPtr dataset(driver->Create("", columns, rows, bands, GDT_Float64, nullptr));
    if (!dataset)
        throw std::runtime_error(std::string("GDAL could not create a ") + driverName + " dataset");
    return dataset;
}

// Appends the points of a line string, leaving out repeats of the point before. GDAL carries
// lines on by half a cell beyond the outermost nodes, to the raster's edge: those parts are
// brought back onto the outermost nodes' row or column.
void AppendPoints(const OGRLineString& line, const GridLayout& layout,
                  std::vector<GeoPoint>& points) {
    const double west = layout.Longitude(0);
    const double east = layout.Longitude(layout.Columns - 1);
    const double south = layout.Latitude(layout.Rows - 1);
    const double north = layout.Latitude(0);
    const double tiny = layout.Step * 1e-9;
    for (int i = 0; i < line.getNumPoints(); ++i) {
        const GeoPoint p{std::clamp(line.getX(i), west, east),
                         std::clamp(line.getY(i), south, north)};
        if (points.empty() || std::fabs(points.back().Longitude - p.Longitude) > tiny ||
            std::fabs(points.back().Latitude - p.Latitude) > tiny)
            points.push_back(p);
    }
}

// The lines at levels through the values valueAt gives for each node index (NaN where unknown),
// written straight into GDAL's raster: no copy of the whole grid besides GDAL's own.
template <typename ValueAt>
std::vector<ContourLine> ContourNodes(const GridLayout& layout, ValueAt valueAt,
                                      std::span<const double> levels) {
    std::vector<ContourLine> lines;
    if (levels.empty() || layout.Columns < 2 || layout.Rows < 2)
        return lines;
    DatasetPtr raster = CreateDataset("MEM", layout.Columns, layout.Rows, 1);
    // Nodes at the centres of the raster's cells: the contouring interpolates between centres.
    double transform[6] = {layout.Longitude(0) - layout.Step / 2, layout.Step, 0,
                           layout.Latitude(0) + layout.Step / 2,  0,           -layout.Step};
    raster->SetGeoTransform(transform);
    GDALRasterBand* band = raster->GetRasterBand(1);
    std::vector<double> row(layout.Columns);
    for (int r = 0; r < layout.Rows; ++r) {
        for (int c = 0; c < layout.Columns; ++c) {
            const double v = valueAt(static_cast<std::size_t>(r) * layout.Columns + c);
            row[c] = std::isnan(v) ? kNoData : v;
        }
        if (band->RasterIO(GF_Write, 0, r, layout.Columns, 1, row.data(), layout.Columns, 1,
                           GDT_Float64, 0, 0, nullptr) != CE_None)
            throw std::runtime_error("GDAL could not fill its contouring raster");
    }

    DatasetPtr store(GetGDALDriverManager()->GetDriverByName("Memory")->Create(
        "", 0, 0, 0, GDT_Unknown, nullptr));
    OGRLayer* layer = store->CreateLayer("lines", nullptr, wkbLineString, nullptr);
    OGRFieldDefn levelField("level", OFTReal);
    layer->CreateField(&levelField);

    std::vector<double> rising(levels.begin(), levels.end());
    std::sort(rising.begin(), rising.end()); // GDAL takes fixed levels in rising order
    std::string fixed = "FIXED_LEVELS=";
    for (std::size_t i = 0; i < rising.size(); ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%.17g", i ? "," : "", rising[i]);
        fixed += text;
    }
    char noData[48];
    std::snprintf(noData, sizeof noData, "NODATA=%.17g", kNoData);
    const char* options[] = {fixed.c_str(), noData, "ELEV_FIELD=0", nullptr};
    if (GDALContourGenerateEx(band, layer, options, nullptr, nullptr) != CE_None)
        throw std::runtime_error("GDAL's contouring failed");

    layer->ResetReading();
    for (auto& feature : *layer) {
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (geometry == nullptr || wkbFlatten(geometry->getGeometryType()) != wkbLineString)
            continue;
        ContourLine line{feature->GetFieldAsDouble(0), {}};
        AppendPoints(*geometry->toLineString(), layout, line.Points);
        if (line.Points.size() >= 2)
            lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

std::vector<ContourLine> ContourField(const GridLayout& layout, std::span<const double> values,
                                      std::span<const double> levels) {
    return ContourNodes(
        layout, [&](std::size_t i) { return values[i]; }, levels);
}

std::vector<ContourLine> ContourDeclination(const GridLayout& layout,
                                            std::span<const double> declination,
                                            std::span<const double> levels) {
    std::vector<ContourLine> lines;
    for (const double centre : {0.0, 90.0, 180.0, -90.0}) {
        // The levels nearest to this centre, as offsets from it.
        std::vector<double> offsets;
        for (const double level : levels) {
            const double offset = WrappedAngle(level - centre);
            if (offset >= -45 && offset < 45)
                offsets.push_back(offset);
        }
        if (offsets.empty())
            continue;
        const auto turned = [&](std::size_t i) {
            const double t = WrappedAngle(declination[i] - centre);
            return std::isnan(declination[i]) || std::fabs(t) > 90 ? NAN : t;
        };
        for (ContourLine& line : ContourNodes(layout, turned, offsets)) {
            line.Level = WrappedAngle(centre + line.Level);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace norvane::gis
