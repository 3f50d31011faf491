// contours.cpp - lines of equal value through a grid of node values, drawn by GDAL's contouring.
#include "contours.h"

#include "contour_raster.h"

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
    DatasetPtr raster = ContourRaster(layout, valueAt);
    GDALRasterBand* band = raster->GetRasterBand(1);
    DatasetPtr store = FeatureStore();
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
    const std::string noData = NoDataOption();
    const char* options[] = {fixed.c_str(), noData.c_str(), "ELEV_FIELD=0", nullptr};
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
