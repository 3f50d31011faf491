// band_grid_mode.cpp - --grid with --bands, --type, --cog or a netCDF file: the chosen bands of
// any model as GeoTIFF, Cloud-Optimized GeoTIFF, netCDF (CF) or CSV.
#include "band_grid_mode.h"

#include "band_grid.h"
#include "band_raster.h"
#include "date_arg.h"
#include "exit_status.h"
#include "field_evaluator.h"
#include "file_extension.h"
#include "grid_run.h"
#include "magnetic_model.h"
#include "model_lookup.h"
#include "model_output.h"
#include "output.h"
#include "run_estimate.h"

#include <cstdio>
#include <map>

namespace norvane::calc {
namespace {

bool IsRasterFile(const std::string& path) {
    const std::string ext = gis::LowerExtension(path);
    return ext == ".tif" || ext == ".tiff" || ext == ".nc";
}

} // namespace

bool IsBandGrid(const Request& r) {
    return r.Which == Mode::Grid &&
           (r.Bands || r.TypeGiven || r.Cog || gis::LowerExtension(r.Output) == ".nc");
}

int RunBandGrid(const Request& r) {
    const std::string ext = gis::LowerExtension(r.Output);
    const bool csv = ext == ".csv";
    if (!csv && !IsRasterFile(r.Output))
        return UsageError("--grid writes .tif, .nc or .csv files, not '" + r.Output + "'");
    if (csv && (r.TypeGiven || r.Cog))
        return UsageError("--type and --cog apply to raster files (.tif, .nc), not CSV");
    if (r.Cog && ext == ".nc")
        return UsageError("--cog writes a GeoTIFF (.tif), not netCDF");
    if (r.Uncertainty)
        return UsageError("--uncertainty: with --bands, name the sigma_ bands instead");
    const std::vector<int> bands = r.Bands ? *r.Bands : ElementBands();
    try {
        const model::ModelChoice& choice = r.Model;
        const auto m = model::OpenModel(choice, r.Settings, CurrentYear());
        const fullmodel::FieldEvaluator* full = m->FullDegree();
        const bool sigmas = full != nullptr && full->Model().Uncertainty.has_value();
        for (int b : bands)
            if (IsSigmaBand(b) && !sigmas)
                return UsageError(std::string("--bands: ") + BandKinds()[b].Name +
                                  " needs --coefficients with a model that publishes an error "
                                  "model");
        const std::string dateText = r.DateGiven.empty() ? r.DateText : r.DateGiven;
        std::string why;
        const auto date = model::ReadModelDate(dateText, r.Settings, CurrentYear(), why);
        if (!date)
            return UsageError("--date " + why);
        gis::RunEstimate estimate = gis::EstimateGridFile(r.Layout, ".tif", r.Jobs);
        RefuseBeyondEstimate(r.Force, estimate);
        for (const std::string& warning : m->Warnings(*date, r.Elevation))
            std::fprintf(stderr, "norvane-calc: warning: %s\n", warning.c_str());
        Provenance provenance;
        provenance.Model = &m->Identity();
        provenance.Date = *date;
        provenance.DateGiven = dateText;
        provenance.Elevation = r.Elevation;
        provenance.Unit = r.ElevUnit;
        provenance.Warnings = m->Warnings(*date, r.Elevation);
        std::map<std::string, std::string> metadata = ProvenanceMetadata(provenance, r.Settings);
        metadata["NORVANE_REGISTRATION"] = r.CellRegistration ? "cell" : "node";
        std::vector<gis::RasterBand> rasterBands;
        for (int b : bands)
            rasterBands.push_back(
                {BandKinds()[b].Name, BandKinds()[b].Description, BandKinds()[b].Unit});
        char firstStatus = '0';
        long long failures = 0;
        if (csv) {
            // Streamed a row at a time.
            gis::OutputFile output(r.Output, gis::OutputKind::Stream);
            std::string text = "latitude,longitude";
            for (const gis::RasterBand& b : rasterBands)
                text += "," + b.Name;
            text += "\n";
            failures = ComputeBandRows(
                *m, *date, r.Elevation, r.Layout, bands, r.Jobs, r.Settings, CurrentYear(),
                firstStatus, [&](int row, std::span<const double> values) {
                    const std::string latitude = PreciseText(r.Layout.Latitude(row));
                    const std::size_t columns = static_cast<std::size_t>(r.Layout.Columns);
                    for (std::size_t c = 0; c < columns; ++c) {
                        text += latitude + "," +
                                PreciseText(
                                    gis::WrappedLongitude(r.Layout.Longitude(static_cast<int>(c))));
                        for (std::size_t b = 0; b < bands.size(); ++b) {
                            const double v = values[b * columns + c];
                            text += ",";
                            if (v == v)
                                text += PreciseText(v);
                        }
                        text += "\n";
                    }
                    output.Write(text);
                    text.clear();
                });
            output.Commit();
        } else {
            gis::BandRaster raster(
                r.Output, r.Layout, rasterBands, metadata, gis::RasterFormatOf(r.Output, r.Cog),
                r.Float32 ? gis::SampleType::Float32 : gis::SampleType::Float64, r.Jobs);
            failures = ComputeBandRows(
                *m, *date, r.Elevation, r.Layout, bands, r.Jobs, r.Settings, CurrentYear(),
                firstStatus,
                [&](int row, std::span<const double> values) { raster.WriteRow(row, values); });
            raster.Close();
        }
        if (failures > 0 && choice.Kind == model::Engine::Tables && firstStatus != '0' &&
            firstStatus != model::kStatusInput && failures == r.Layout.Nodes())
            return LibraryFailure(firstStatus, r.ModelPath, date->DayText);
        return GridRunEnd(failures);
    } catch (const gis::OutputError& e) {
        return OutputFailure(e);
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

} // namespace norvane::calc
