// grid_raster.h - a GeoTIFF of the seven field elements at a grid's nodes, written row by row.
#pragma once

#include "checked_writes.h"
#include "grid_layout.h"
#include "node_elements.h"
#include "output_file.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class GDALDataset;

namespace norvane::gis {

class GdalFailureTrap;

// The file: EPSG:4326, one Float64 band per element D, I, H, X, Y, Z, F (description and unit
// set, NaN where a node has no value), DEFLATE-compressed, BigTIFF when it needs it.
// Georeferencing: each node is the centre of its pixel (the GeoTIFF default, pixel-is-area), so
// the raster's edges lie half a step outside the outermost nodes. Metadata items from the
// constructor's map describe the computation (model, date, elevation).
// A band after the seven (the uncertainty of a full model): its description and unit.
struct ExtraBand {
    std::string Description;
    std::string Unit;
};

class GridRaster {
  public:
    // Creates the file as an OutputFile of path: path itself changes only at Close(). Throws
    // OutputError when the file cannot be created. extraBands follow the seven.
    GridRaster(const std::string& path, const GridLayout& layout,
               const std::map<std::string, std::string>& metadata, int threads,
               const std::vector<ExtraBand>& extraBands = {});
    ~GridRaster();
    GridRaster(const GridRaster&) = delete;
    GridRaster& operator=(const GridRaster&) = delete;

    // Writes one row (layout.Columns nodes, west to east); throws OutputError as soon as GDAL
    // reports a failed write.
    void WriteRow(int row, std::span<const Elements> nodes);
    // Writes one row of the extra bands: for each node west to east, one value per extra band.
    void WriteExtraRow(int row, std::span<const double> values);
    // Flushes and closes the file and puts it in place of path; throws OutputError on failure.
    // The destructor closes it and removes it, leaving path as it was.
    void Close();

  private:
    bool Failed() const noexcept;
    [[noreturn]] void Fail() const;

    GridLayout Layout;
    int ExtraBands = 0;
    OutputFile Output;
    CheckedWrites Checked;
    std::unique_ptr<GdalFailureTrap> Failures;
    GDALDataset* Dataset = nullptr;
};

} // namespace norvane::gis
