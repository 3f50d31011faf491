// grid_mode.cpp - the --grid and --isogonic runs: the field over a region, as a raster or as lines.
#include "grid_mode.h"

#include "contours.h"
#include "csv_grid_mode.h"
#include "declination_fit.h"
#include "element_contours.h"
#include "exit_status.h"
#include "file_extension.h"
#include "geoid_heights.h"
#include "grid_raster.h"
#include "line_file.h"
#include "model_output.h"
#include "node_elements.h"
#include "output.h"
#include "output_file.h"
#include "run_estimate.h"
#include "run_warnings.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace norvane::calc {
namespace {

using gis::LowerExtension;

// What made a file: the model, date and elevation, and the run's warnings when there are any.
std::map<std::string, std::string> RunMetadata(const GridRun& run) {
    Provenance p;
    p.Model = &run.Model->Identity();
    p.Date = *run.Date;
    p.DateGiven = run.DateShown;
    p.Elevation = run.Elevation;
    p.Unit = run.Unit;
    p.SeaLevel = static_cast<bool>(run.SeaLevel);
    p.Warnings = run.Warnings;
    return ProvenanceMetadata(p, ReadRegionalSettings());
}

// The sigma bands of a GeoTIFF with --uncertainty.
std::vector<gis::ExtraBand> SigmaBands() {
    return {{"sigma_D declination uncertainty (1 sigma)", "deg"},
            {"sigma_I inclination uncertainty (1 sigma)", "deg"},
            {"sigma_H horizontal intensity uncertainty (1 sigma)", "nT"},
            {"sigma_X north component uncertainty (1 sigma)", "nT"},
            {"sigma_Y east component uncertainty (1 sigma)", "nT"},
            {"sigma_Z vertical component uncertainty (1 sigma)", "nT"},
            {"sigma_F total intensity uncertainty (1 sigma)", "nT"}};
}

} // namespace

bool IsLineFile(const std::string& path) {
    return gis::LineDriverFor(path) != nullptr;
}

int RunGridFile(const GridRun& run) {
    if (LowerExtension(run.OutputPath) == ".csv")
        return RunCsvGridFile(run);
    gis::RunEstimate estimate =
        gis::EstimateGridFile(run.Layout, LowerExtension(run.OutputPath), run.Jobs);
    if (run.Sigmas) { // seven more values a node
        estimate.MemoryBytes *= 2;
        estimate.OutputBytes *= 2;
    }
    return RunWritingGrid(run, estimate, [&](const GridRun& opened) {
        gis::GridRaster raster(opened.OutputPath, opened.Layout, RunMetadata(opened), opened.Jobs,
                               opened.Sigmas ? SigmaBands() : std::vector<gis::ExtraBand>{});
        const long long failures =
            ComputeElementRows(opened, "grid", false, [&](int row, const ElementRow& nodes) {
                raster.WriteRow(row, nodes.Elements);
                if (opened.Sigmas)
                    raster.WriteExtraRow(row, nodes.Sigmas);
            });
        raster.Close();
        return GridRunEnd(failures);
    });
}

int RunIsogonicFile(const GridRun& run, double interval) {
    return RunWritingGrid(
        run, gis::EstimateLineGrid(run.Layout, run.Jobs), [&](const GridRun& opened) {
            std::vector<double> declination(static_cast<std::size_t>(run.Layout.Nodes()));
            std::vector<double> horizontal(declination.size());
            const long long failures = ComputeElementRows(
                opened, "declination", false, [&](int row, const ElementRow& nodes) {
                    const std::size_t first = static_cast<std::size_t>(row) * nodes.Elements.size();
                    for (std::size_t i = 0; i < nodes.Elements.size(); ++i) {
                        declination[first + i] = nodes.Elements[i][gis::D];
                        horizontal[first + i] = nodes.Elements[i][gis::H];
                    }
                });
            const std::vector<double> levels = gis::DeclinationLevels(interval);
            const std::vector<long long> vertices =
                gis::DeclinationCrossings(run.Layout, declination, levels);
            gis::RunEstimate estimate = gis::EstimateLineGrid(run.Layout, run.Jobs);
            long long allVertices = 0;
            for (const long long v : vertices)
                allVertices += v;
            estimate.OutputBytes = gis::LineFileBytes(
                allVertices, static_cast<long long>(levels.size()), LowerExtension(run.OutputPath));
            RefuseBeyondEstimate(run.Force, estimate);
            // Each vertex held to the model's own field, and the pieces where H < 2000 nT marked.
            const gis::FieldProbe probe = ProbeOfModel(opened);
            gis::LineFile file(run.OutputPath, "isogonic", "declination", true, true,
                               RunMetadata(opened));
            for (const auto& [first, last] :
                 gis::LevelBatches(vertices, gis::kLineVerticesAtOnce)) {
                const std::span<const double> some(levels.data() + first, last - first);
                file.Write(gis::SplitAt180(gis::FitDeclinationLines(
                    run.Layout, gis::ContourDeclination(run.Layout, declination, some), probe,
                    declination, horizontal)));
            }
            file.Close();
            return GridRunEnd(failures);
        });
}

int RunGrid(const Request& r) {
    if (!IsGridFile(r.Output))
        return UsageError("--grid writes .tif or .csv files, not '" + r.Output + "'");
    return RunOfRequest(r, [&](GridRun& run) {
        if (r.HeightRef == HeightReference::MeanSeaLevel)
            run.SeaLevel = SeaLevelHeights(r.ElevUnit);
        return RunGridFile(run);
    });
}

int RunIsogonic(const Request& r) {
    if (!IsLineFile(r.Output))
        return UsageError("--isogonic writes .gpkg, .geojson, .shp or .kml files, not '" +
                          r.Output + "'");
    return RunOfRequest(r, [&](GridRun& run) {
        if (r.HeightRef == HeightReference::MeanSeaLevel)
            run.SeaLevel = SeaLevelHeights(r.ElevUnit);
        return RunIsogonicFile(run, r.Interval);
    });
}

} // namespace norvane::calc
