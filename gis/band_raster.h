// band_raster.h - a grid's chosen bands as a raster file: GeoTIFF, Cloud-Optimized GeoTIFF or
// netCDF with the CF conventions, in Float32 or Float64, written row by row.
#pragma once

#include "checked_writes.h"
#include "grid_layout.h"
#include "output_file.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class GDALDataset;
class GDALMDArray;

namespace norvane::gis {

class GdalFailureTrap;

enum class RasterFormat { GeoTiff, CloudOptimized, NetCdf };
enum class SampleType { Float32, Float64 };

struct RasterBand {
    std::string Name;        // the netCDF variable, "D"
    std::string Description; // the GeoTIFF band's description and netCDF's long_name
    std::string Unit;        // "deg" ("degree" in netCDF), "nT", "deg/yr", "nT/yr"
};

// The file in EPSG:4326, each node the centre of its pixel as GridRaster lays them, NaN where a
// node has no value; the metadata items as the GeoTIFF's metadata, or the netCDF file's global
// attributes (in lower case without the NORVANE_ prefix). A netCDF file has the coordinates lat
// (degrees_north, rows north to south) and lon (degrees_east) and one variable per band with
// units and long_name (Conventions CF-1.8). A Cloud-Optimized GeoTIFF is made, once every row
// is written, from a GeoTIFF assembled in memory. Written as an OutputFile of path.
class BandRaster {
  public:
    // Throws OutputError when the file cannot be created.
    BandRaster(const std::string& path, const GridLayout& layout,
               const std::vector<RasterBand>& bands,
               const std::map<std::string, std::string>& metadata, RasterFormat format,
               SampleType type, int threads);
    ~BandRaster();
    BandRaster(const BandRaster&) = delete;
    BandRaster& operator=(const BandRaster&) = delete;

    // One row, north to south: values[b * layout.Columns + c] is band b's at column c.
    void WriteRow(int row, std::span<const double> values);
    // Finishes the file and puts it in place of path; throws OutputError on failure.
    void Close();

  private:
    [[noreturn]] void Fail() const;

    GridLayout Layout;
    std::vector<RasterBand> Bands;
    RasterFormat Format;
    SampleType Type;
    int Threads;
    OutputFile Output;
    CheckedWrites Checked; // the GeoTIFF's and the COG's writes (netCDF writes by itself)
    std::unique_ptr<GdalFailureTrap> Failures;
    std::string DatasetPath; // where GDAL writes: the file itself, or the COG's source
    GDALDataset* Dataset = nullptr;
    std::vector<std::shared_ptr<GDALMDArray>> Variables; // netCDF's, per band
};

// The format of a file name and the --cog choice: .nc netCDF, .tif/.tiff GeoTIFF or COG.
RasterFormat RasterFormatOf(const std::string& path, bool cog);

} // namespace norvane::gis
