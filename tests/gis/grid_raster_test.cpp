// grid_raster_test.cpp - the GeoTIFF of a grid's elements read back: every value where it was
// written, and each strip of rows written to the file once, in row order.
#include "grid_raster.h"

#include "scratch_files.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace norvane::gis {
namespace {

struct RasterCase {
    const char* Name;
    GridRegion Region;
    double Step;
    int ExtraBands;
};

class GridRasters : public testing::TestWithParam<RasterCase> {};

double ValueAt(int row, int column, int band) {
    return std::sin(row * 0.37 + column * 1.3 + band) * 1000;
}

// A wide grid has one row to a strip, a narrow one several; with extra bands a row is complete
// only after its extra values. A strip written before all its rows were in would be read back
// and written again further on: the file would hold dead bytes and its strips out of order.
TEST_P(GridRasters, HoldEveryValueAndEachStripOnceInRowOrder) {
    const RasterCase& c = GetParam();
    std::string error;
    const auto layout = LayoutOf(c.Region, c.Step, error);
    ASSERT_TRUE(layout) << error;
    const std::string path = test::FreshDirectory() + "grid.tif";
    std::vector<ExtraBand> extra(static_cast<std::size_t>(c.ExtraBands), {"extra", "nT"});
    GridRaster raster(path, *layout, {{"NORVANE_TEST", "1"}}, 1, extra);
    for (int row = 0; row < layout->Rows; ++row) {
        std::vector<Elements> nodes(static_cast<std::size_t>(layout->Columns));
        std::vector<double> more;
        for (int column = 0; column < layout->Columns; ++column) {
            for (int e = 0; e < ElementCount; ++e)
                nodes[static_cast<std::size_t>(column)][e] = ValueAt(row, column, e);
            for (int e = 0; e < c.ExtraBands; ++e)
                more.push_back(ValueAt(row, column, ElementCount + e));
        }
        raster.WriteRow(row, nodes);
        if (c.ExtraBands > 0)
            raster.WriteExtraRow(row, more);
    }
    raster.Close();

    GDALAllRegister();
    GDALDataset* file = GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
    ASSERT_NE(file, nullptr);
    const int bands = ElementCount + c.ExtraBands;
    ASSERT_EQ(file->GetRasterCount(), bands);
    std::vector<double> row(static_cast<std::size_t>(layout->Columns));
    long long wrong = 0;
    for (int b = 0; b < bands; ++b)
        for (int r = 0; r < layout->Rows; ++r) {
            ASSERT_EQ(file->GetRasterBand(b + 1)->RasterIO(GF_Read, 0, r, layout->Columns, 1,
                                                           row.data(), layout->Columns, 1,
                                                           GDT_Float64, 0, 0, nullptr),
                      CE_None);
            for (int column = 0; column < layout->Columns; ++column)
                wrong += row[static_cast<std::size_t>(column)] != ValueAt(r, column, b);
        }
    EXPECT_EQ(wrong, 0);

    int blockColumns = 0, rowsPerStrip = 0;
    GDALRasterBand* first = file->GetRasterBand(1);
    first->GetBlockSize(&blockColumns, &rowsPerStrip);
    const int strips = (layout->Rows + rowsPerStrip - 1) / rowsPerStrip;
    long long previousEnd = 0, stripBytes = 0;
    for (int s = 0; s < strips; ++s) {
        const std::string n = "_0_" + std::to_string(s);
        const char* offset = first->GetMetadataItem(("BLOCK_OFFSET" + n).c_str(), "TIFF");
        const char* size = first->GetMetadataItem(("BLOCK_SIZE" + n).c_str(), "TIFF");
        ASSERT_TRUE(offset && size) << s;
        EXPECT_GE(std::atoll(offset), previousEnd) << "strip " << s << " before the one above";
        previousEnd = std::atoll(offset) + std::atoll(size);
        stripBytes += std::atoll(size);
    }
    GDALClose(file);
    // Beyond the strips only the header and the directory with its tables of strips.
    EXPECT_LT(static_cast<long long>(std::filesystem::file_size(path)) - stripBytes,
              8192 + 16LL * strips);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GridRasters,
    testing::Values(RasterCase{"wide_one_row_a_strip", {-180, 180, -30, 30}, 1, 0},
                    RasterCase{"narrow_rows_a_strip", {170, -170, -90, 90}, 1, 0},
                    RasterCase{"narrow_with_extra_bands", {170, -170, -90, 90}, 1, 7},
                    RasterCase{"rows_not_a_whole_number_of_strips", {0, 3, -50, 50}, 1, 2}),
    [](const testing::TestParamInfo<RasterCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace norvane::gis
