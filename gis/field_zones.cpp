// field_zones.cpp - the regions where the horizontal field is weak, as polygons, from GDAL's
// contour polygons.
#include "field_zones.h"

#include "contour_raster.h"

#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace norvane::gis {
namespace {

// The ring's points brought within the nodes' extent (GDAL's polygons reach half a cell beyond
// the outermost nodes, to the raster's edges), repeats of the point before left out.
std::vector<GeoPoint> RingPoints(const OGRLinearRing& ring, const GridLayout& layout) {
    const double west = layout.Longitude(0);
    const double east = layout.Longitude(layout.Columns - 1);
    const double south = layout.Latitude(layout.Rows - 1);
    const double north = layout.Latitude(0);
    std::vector<GeoPoint> points;
    for (int i = 0; i < ring.getNumPoints(); ++i) {
        const GeoPoint p{std::clamp(ring.getX(i), west, east),
                         std::clamp(ring.getY(i), south, north)};
        if (points.empty() || points.back().Longitude != p.Longitude ||
            points.back().Latitude != p.Latitude)
            points.push_back(p);
    }
    return points;
}

std::unique_ptr<OGRPolygon> ToOgr(const std::vector<std::vector<GeoPoint>>& rings) {
    auto polygon = std::make_unique<OGRPolygon>();
    for (const auto& points : rings) {
        OGRLinearRing ring;
        for (const GeoPoint& p : points)
            ring.addPoint(p.Longitude, p.Latitude);
        ring.closeRings();
        polygon->addRing(&ring);
    }
    return polygon;
}

void AppendPolygons(const OGRGeometry& geometry, std::vector<ZonePolygon>& out) {
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbPolygon: {
        const OGRPolygon& polygon = *geometry.toPolygon();
        ZonePolygon zone;
        for (const OGRLinearRing* ring : polygon) {
            std::vector<GeoPoint> points;
            for (int i = 0; i < ring->getNumPoints(); ++i)
                points.push_back({ring->getX(i), ring->getY(i)});
            if (points.size() >= 4)
                zone.Rings.push_back(std::move(points));
        }
        if (!zone.Rings.empty())
            out.push_back(std::move(zone));
        break;
    }
    case wkbMultiPolygon:
    case wkbGeometryCollection:
        for (const OGRGeometry* part : *geometry.toGeometryCollection())
            AppendPolygons(*part, out);
        break;
    default: // points and lines left by repairing a degenerate ring carry no area
        break;
    }
}

} // namespace

std::vector<ZonePolygon> PolygonsBelow(const GridLayout& layout, std::span<const double> values,
                                       double threshold) {
    std::vector<ZonePolygon> zones;
    if (layout.Columns < 2 || layout.Rows < 2)
        return zones;
    DatasetPtr raster = ContourRaster(layout, [&](std::size_t i) { return values[i]; });
    GDALRasterBand* band = raster->GetRasterBand(1);
    DatasetPtr store = FeatureStore();
    OGRLayer* layer = store->CreateLayer("zones", nullptr, wkbMultiPolygon, nullptr);
    OGRFieldDefn low("low", OFTReal), high("high", OFTReal);
    layer->CreateField(&low);
    layer->CreateField(&high);
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "FIXED_LEVELS=%.17g", threshold);
    const std::string noData = NoDataOption();
    const char* options[] = {
        fixed, noData.c_str(), "POLYGONIZE=YES", "ELEV_FIELD_MIN=0", "ELEV_FIELD_MAX=1", nullptr};
    if (GDALContourGenerateEx(band, layer, options, nullptr, nullptr) != CE_None)
        throw std::runtime_error("GDAL's contouring failed");

    // The parts below the threshold, within the nodes' extent, repaired where the clamping
    // folded a ring onto the grid's edge, and joined into one geometry.
    std::vector<ZonePolygon> parts;
    layer->ResetReading();
    for (auto& feature : *layer) {
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (geometry == nullptr || !(feature->GetFieldAsDouble(1) <= threshold))
            continue;
        const auto take = [&](const OGRPolygon& polygon) {
            std::vector<std::vector<GeoPoint>> rings;
            for (const OGRLinearRing* ring : polygon)
                rings.push_back(RingPoints(*ring, layout));
            std::unique_ptr<OGRGeometry> repaired(ToOgr(rings)->MakeValid());
            if (repaired)
                AppendPolygons(*repaired, parts);
        };
        if (wkbFlatten(geometry->getGeometryType()) == wkbPolygon)
            take(*geometry->toPolygon());
        else if (wkbFlatten(geometry->getGeometryType()) == wkbMultiPolygon)
            for (const OGRPolygon* part : *geometry->toMultiPolygon())
                take(*part);
    }
    if (parts.empty())
        return zones;
    OGRMultiPolygon below;
    for (const ZonePolygon& part : parts)
        below.addGeometryDirectly(ToOgr(part.Rings).release());
    std::unique_ptr<OGRGeometry> joined(below.UnionCascaded());
    if (!joined)
        throw std::runtime_error("GDAL could not join the zone's polygons");
    AppendPolygons(*joined, zones);
    return zones;
}

std::vector<FieldZone> FieldZones(const GridLayout& layout, std::span<const double> horizontal) {
    return {{"blackout", kUnreliableBelowNanotesla,
             PolygonsBelow(layout, horizontal, kUnreliableBelowNanotesla)},
            {"caution", kCautionBelowNanotesla,
             PolygonsBelow(layout, horizontal, kCautionBelowNanotesla)}};
}

} // namespace norvane::gis
