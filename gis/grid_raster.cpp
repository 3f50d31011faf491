// grid_raster.cpp - a GeoTIFF of the seven field elements at a grid's nodes, written row by row.
#include "grid_raster.h"

#include "gdal_setup.h"

#include <cpl_string.h>
#include <gdal_priv.h>

#include <cmath>
#include <vector>

namespace norvane::gis {

GridRaster::GridRaster(const std::string& path, const GridLayout& layout,
                       const std::map<std::string, std::string>& metadata, int threads,
                       const std::vector<ExtraBand>& extraBands)
    : Layout(layout), ExtraBands(static_cast<int>(extraBands.size())),
      Output(path, OutputKind::SeekableDataset), Checked(Output.WritePath()),
      Failures(std::make_unique<GdalFailureTrap>()) {
    EnsureGdalDrivers();
    // Rows are written once, in order: a small block cache keeps the memory small whatever the
    // grid's size, as GDAL writes out the oldest blocks to make room.
    constexpr GIntBig kCacheBytes = 64 << 20;
    if (GDALGetCacheMax64() > kCacheBytes)
        GDALSetCacheMax64(kCacheBytes);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (driver == nullptr)
        throw OutputError("GDAL has no GTiff driver");
    const CPLStringList options = TiffOptions("3", threads);
    Dataset = driver->Create(Checked.GdalPath().c_str(), layout.Columns, layout.Rows,
                             ElementCount + ExtraBands, GDT_Float64, options.List());
    if (Dataset == nullptr)
        Fail();
    GeoreferenceGrid(*Dataset, layout, metadata);
    for (int e = 0; e < ElementCount; ++e) {
        GDALRasterBand* band = Dataset->GetRasterBand(e + 1);
        band->SetDescription(ElementDescription(e));
        band->SetUnitType(ElementUnit(e));
        band->SetNoDataValue(std::nan(""));
    }
    for (int e = 0; e < ExtraBands; ++e) {
        GDALRasterBand* band = Dataset->GetRasterBand(ElementCount + e + 1);
        band->SetDescription(extraBands[static_cast<std::size_t>(e)].Description.c_str());
        band->SetUnitType(extraBands[static_cast<std::size_t>(e)].Unit.c_str());
        band->SetNoDataValue(std::nan(""));
    }
    if (Failed()) {
        GDALClose(Dataset);
        Dataset = nullptr;
        Fail();
    }
}

bool GridRaster::Failed() const noexcept {
    return Checked.Failure() != 0 || Failures->Failed();
}

void GridRaster::Fail() const {
    Output.Fail(Checked.Failure() != 0 ? Checked.Failure() : Failures->Errno(),
                Failures->Message());
}

GridRaster::~GridRaster() {
    if (Dataset != nullptr)
        GDALClose(Dataset);
}

void GridRaster::WriteRow(int row, std::span<const Elements> nodes) {
    // The nodes' elements lie side by side: pixel-interleaved, one double per band.
    int bands[ElementCount];
    for (int e = 0; e < ElementCount; ++e)
        bands[e] = e + 1;
    auto* data = const_cast<Elements*>(nodes.data());
    if (Dataset->RasterIO(GF_Write, 0, row, Layout.Columns, 1, data, Layout.Columns, 1, GDT_Float64,
                          ElementCount, bands, sizeof(Elements), 0, sizeof(double),
                          nullptr) != CE_None ||
        Failed())
        Fail();
}

void GridRaster::WriteExtraRow(int row, std::span<const double> values) {
    std::vector<int> bands(static_cast<std::size_t>(ExtraBands));
    for (int e = 0; e < ExtraBands; ++e)
        bands[static_cast<std::size_t>(e)] = ElementCount + e + 1;
    auto* data = const_cast<double*>(values.data());
    if (Dataset->RasterIO(GF_Write, 0, row, Layout.Columns, 1, data, Layout.Columns, 1, GDT_Float64,
                          ExtraBands, bands.data(), sizeof(double) * ExtraBands, 0, sizeof(double),
                          nullptr) != CE_None ||
        Failed())
        Fail();
}

void GridRaster::Close() {
    GDALDataset* dataset = Dataset;
    Dataset = nullptr;
    GDALClose(dataset); // writes what the block cache still holds
    if (Failed())
        Fail();
    Output.Commit();
}

} // namespace norvane::gis
