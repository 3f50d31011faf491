// band_raster.cpp - a grid's chosen bands as a raster file: GeoTIFF, Cloud-Optimized GeoTIFF or
// netCDF with the CF conventions, in Float32 or Float64, written row by row.
#include "band_raster.h"

#include "file_extension.h"
#include "file_metadata.h"
#include "gdal_setup.h"

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unistd.h>

namespace norvane::gis {
namespace {

GDALDataType DataTypeOf(SampleType type) {
    return type == SampleType::Float32 ? GDT_Float32 : GDT_Float64;
}

std::string CfUnit(const std::string& unit) {
    if (unit == "deg")
        return "degree";
    if (unit == "deg/yr")
        return "degree/year";
    if (unit == "nT/yr")
        return "nT/year";
    return unit;
}

void WriteText(GDALIHasAttribute& owner, const std::string& name, const std::string& value) {
    const auto attribute = owner.CreateAttribute(name, {}, GDALExtendedDataType::CreateString());
    if (!attribute || !attribute->Write(value.c_str()))
        throw OutputError("cannot write the attribute " + name);
}

// A name of its own in GDAL's memory file system, for a COG's source.
std::string MemoryPath() {
    static std::atomic<int> count{0};
    return "/vsimem/norvane-cog-" + std::to_string(::getpid()) + "-" + std::to_string(++count) +
           ".tif";
}

} // namespace

RasterFormat RasterFormatOf(const std::string& path, bool cog) {
    if (LowerExtension(path) == ".nc")
        return RasterFormat::NetCdf;
    return cog ? RasterFormat::CloudOptimized : RasterFormat::GeoTiff;
}

BandRaster::BandRaster(const std::string& path, const GridLayout& layout,
                       const std::vector<RasterBand>& bands,
                       const std::map<std::string, std::string>& metadata, RasterFormat format,
                       SampleType type, int threads)
    : Layout(layout), Bands(bands), Format(format), Type(type), Threads(std::max(1, threads)),
      Output(path, OutputKind::SeekableDataset), Checked(Output.WritePath()),
      Failures(std::make_unique<GdalFailureTrap>()) {
    EnsureGdalDrivers();
    const int bandCount = static_cast<int>(bands.size());
    if (format == RasterFormat::NetCdf) {
        GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("netCDF");
        if (driver == nullptr)
            throw OutputError("GDAL has no netCDF driver");
        CPLStringList options;
        options.SetNameValue("FORMAT", "NC4");
        DatasetPath = Output.WritePath();
        Dataset = driver->CreateMultiDimensional(DatasetPath.c_str(), nullptr, options.List());
        if (Dataset == nullptr)
            Fail();
        try {
            const auto root = Dataset->GetRootGroup();
            const auto lat = root->CreateDimension("lat", GDAL_DIM_TYPE_HORIZONTAL_Y, "NORTH",
                                                   static_cast<GUInt64>(layout.Rows));
            const auto lon = root->CreateDimension("lon", GDAL_DIM_TYPE_HORIZONTAL_X, "EAST",
                                                   static_cast<GUInt64>(layout.Columns));
            if (!lat || !lon)
                Fail();
            const auto coordinate = [&](const std::shared_ptr<GDALDimension>& dim, const char* name,
                                        const char* standard, const char* units, const char* axis,
                                        int count, auto position) {
                const auto v =
                    root->CreateMDArray(name, {dim}, GDALExtendedDataType::Create(GDT_Float64));
                if (!v)
                    Fail();
                WriteText(*v, "standard_name", standard);
                WriteText(*v, "long_name", standard);
                WriteText(*v, "units", units);
                WriteText(*v, "axis", axis);
                std::vector<double> values(static_cast<std::size_t>(count));
                for (int i = 0; i < count; ++i)
                    values[static_cast<std::size_t>(i)] = position(i);
                const GUInt64 start = 0;
                const size_t size = values.size();
                if (!v->Write(&start, &size, nullptr, nullptr,
                              GDALExtendedDataType::Create(GDT_Float64), values.data()))
                    Fail();
                // A variable named after its dimension is its coordinate variable in netCDF.
            };
            coordinate(lat, "lat", "latitude", "degrees_north", "Y", layout.Rows,
                       [&](int r) { return layout.Latitude(r); });
            coordinate(lon, "lon", "longitude", "degrees_east", "X", layout.Columns,
                       [&](int c) { return layout.Longitude(c); });
            CPLStringList arrayOptions;
            arrayOptions.SetNameValue("COMPRESS", "DEFLATE");
            for (const RasterBand& band : bands) {
                const auto v = root->CreateMDArray(band.Name, {lat, lon},
                                                   GDALExtendedDataType::Create(DataTypeOf(type)),
                                                   arrayOptions.List());
                if (!v)
                    Fail();
                WriteText(*v, "long_name", band.Description);
                WriteText(*v, "units", CfUnit(band.Unit));
                v->SetNoDataValue(std::nan(""));
                Variables.push_back(v);
            }
            WriteText(*root, "Conventions", "CF-1.8");
            WriteText(*root, "title", "Earth's main magnetic field from norvane-calc --grid");
            WriteText(*root, "source", "norvane-calc");
            for (const auto& [key, value] : metadata)
                WriteText(*root, MetadataAttributeName(key), value);
        } catch (const OutputError&) {
            GDALClose(Dataset);
            Dataset = nullptr;
            throw;
        }
        if (Failures->Failed())
            Fail();
        return;
    }
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (driver == nullptr)
        throw OutputError("GDAL has no GTiff driver");
    CPLStringList options = TiffOptions("3", Threads);
    if (format == RasterFormat::CloudOptimized) {
        DatasetPath = MemoryPath();
        options.SetNameValue("TILED", "YES");
    } else {
        DatasetPath = Checked.GdalPath();
    }
    Dataset = driver->Create(DatasetPath.c_str(), layout.Columns, layout.Rows, bandCount,
                             DataTypeOf(type), options.List());
    if (Dataset == nullptr)
        Fail();
    GeoreferenceGrid(*Dataset, layout, metadata);
    for (int b = 0; b < bandCount; ++b) {
        GDALRasterBand* band = Dataset->GetRasterBand(b + 1);
        band->SetDescription(bands[static_cast<std::size_t>(b)].Name.c_str());
        band->SetMetadataItem("long_name", bands[static_cast<std::size_t>(b)].Description.c_str());
        band->SetUnitType(bands[static_cast<std::size_t>(b)].Unit.c_str());
        band->SetNoDataValue(std::nan(""));
    }
    if (Failures->Failed())
        Fail();
}

BandRaster::~BandRaster() {
    if (Dataset != nullptr)
        GDALClose(Dataset);
    Dataset = nullptr;
    if (Format == RasterFormat::CloudOptimized && !DatasetPath.empty())
        VSIUnlink(DatasetPath.c_str());
}

void BandRaster::Fail() const {
    Output.Fail(Checked.Failure() != 0 ? Checked.Failure() : Failures->Errno(),
                Failures->Message());
}

void BandRaster::WriteRow(int row, std::span<const double> values) {
    const std::size_t columns = static_cast<std::size_t>(Layout.Columns);
    if (Format == RasterFormat::NetCdf) {
        for (std::size_t b = 0; b < Variables.size(); ++b) {
            const GUInt64 start[2] = {static_cast<GUInt64>(row), 0};
            const size_t count[2] = {1, columns};
            if (!Variables[b]->Write(start, count, nullptr, nullptr,
                                     GDALExtendedDataType::Create(GDT_Float64),
                                     values.data() + b * columns))
                Fail();
        }
        if (Failures->Failed())
            Fail();
        return;
    }
    auto* data = const_cast<double*>(values.data());
    if (Dataset->RasterIO(GF_Write, 0, row, Layout.Columns, 1, data, Layout.Columns, 1, GDT_Float64,
                          static_cast<int>(Bands.size()), nullptr, sizeof(double),
                          static_cast<GSpacing>(sizeof(double) * columns),
                          static_cast<GSpacing>(sizeof(double) * columns), nullptr) != CE_None ||
        Failures->Failed())
        Fail();
}

void BandRaster::Close() {
    if (Format == RasterFormat::CloudOptimized) {
        GDALDriver* cog = GetGDALDriverManager()->GetDriverByName("COG");
        if (cog == nullptr)
            throw OutputError("GDAL has no COG driver");
        const CPLStringList options = TiffOptions("YES", Threads);
        GDALDataset* copy = cog->CreateCopy(Checked.GdalPath().c_str(), Dataset, FALSE,
                                            options.List(), nullptr, nullptr);
        if (copy == nullptr)
            Fail();
        GDALClose(copy);
    }
    GDALDataset* dataset = Dataset;
    Dataset = nullptr;
    GDALClose(dataset);
    if (Failures->Failed() || Checked.Failure() != 0)
        Fail();
    Output.Commit();
}

} // namespace norvane::gis
