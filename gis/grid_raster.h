// grid_raster.h - a GeoTIFF of the seven field elements at a grid's nodes, written row by row.
#pragma once

#include "grid_layout.h"
#include "node_elements.h"

#include <map>
#include <memory>
#include <span>
#include <string>

class GDALDataset;

namespace norvane::gis {

// The file: EPSG:4326, one Float64 band per element D, I, H, X, Y, Z, F (description and unit
// set, NaN where a node has no value), DEFLATE-compressed, BigTIFF when it needs it.
// Georeferencing: each node is the centre of its pixel (the GeoTIFF default, pixel-is-area), so
// the raster's edges lie half a step outside the outermost nodes. Metadata items from the
// constructor's map describe the computation (model, date, elevation).
class GridRaster {
  public:
    // Creates path, replacing a file that is there; throws std::runtime_error on failure.
    GridRaster(const std::string& path, const GridLayout& layout,
               const std::map<std::string, std::string>& metadata, int threads);
    ~GridRaster();
    GridRaster(const GridRaster&) = delete;
    GridRaster& operator=(const GridRaster&) = delete;

    // Writes one row (layout.Columns nodes, west to east); throws on failure.
    void WriteRow(int row, std::span<const Elements> nodes);
    // Flushes and closes the file; throws on failure. The destructor closes it without checking.
    void Close();

  private:
    GridLayout Layout;
    GDALDataset* Dataset = nullptr;
};

} // namespace norvane::gis
