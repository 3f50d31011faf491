// contour_raster.h - a grid's node values as the in-memory raster GDAL's contouring reads, and
// the in-memory store its lines or polygons are written to.
#pragma once

#include "grid_layout.h"

#include <gdal_priv.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace norvane::gis {

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

// Unknown nodes reach GDAL as this value, well away from every level and threshold.
inline constexpr double kContourNoData = -1e30;

// An empty one-band raster of doubles in memory with each node of layout at the centre of a cell:
// the contouring interpolates between the cells' centres.
DatasetPtr NodeRaster(const GridLayout& layout);

// Writes one row of the raster's band: unknown values (NaN) as kContourNoData.
void WriteNodeRow(GDALRasterBand& band, int row, std::vector<double>& values);

// An empty in-memory store for the features the contouring makes.
DatasetPtr FeatureStore();

// The contouring's option that names kContourNoData: "NODATA=...".
std::string NoDataOption();

// The raster of the values valueAt gives for each node index (NaN where unknown), written row by
// row: no copy of the whole grid besides GDAL's own.
template <typename ValueAt> DatasetPtr ContourRaster(const GridLayout& layout, ValueAt valueAt) {
    DatasetPtr raster = NodeRaster(layout);
    GDALRasterBand& band = *raster->GetRasterBand(1);
    std::vector<double> row(static_cast<std::size_t>(layout.Columns));
    for (int r = 0; r < layout.Rows; ++r) {
        for (int c = 0; c < layout.Columns; ++c)
            row[static_cast<std::size_t>(c)] =
                valueAt(static_cast<std::size_t>(r) * layout.Columns + c);
        WriteNodeRow(band, r, row);
    }
    return raster;
}

} // namespace norvane::gis
