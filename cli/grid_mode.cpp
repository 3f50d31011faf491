// grid_mode.cpp - the --grid and --isogonic runs: the field over a region, as a raster or as lines.
#include "grid_mode.h"

#include "contours.h"
#include "csv_grid_mode.h"
#include "declination_fit.h"
#include "element_contours.h"
#include "exit_status.h"
#include "file_extension.h"
#include "grid_raster.h"
#include "line_file.h"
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
    std::map<std::string, std::string> metadata{
        {"NORVANE_MODEL", run.ModelPath},
        {"NORVANE_DATE", run.DateText},
        {"NORVANE_ELEVATION_KM", PreciseText(run.Elevation)}};
    if (!run.Warnings.empty())
        metadata["NORVANE_WARNINGS"] = JoinedWarnings(run.Warnings);
    return metadata;
}

} // namespace

bool IsLineFile(const std::string& path) {
    return gis::LineDriverFor(path) != nullptr;
}

int RunGridFile(const GridRun& run) {
    if (LowerExtension(run.OutputPath) == ".csv")
        return RunCsvGridFile(run);
    return RunWritingGrid(
        run, gis::EstimateGridFile(run.Layout, LowerExtension(run.OutputPath), run.Jobs),
        [&](const gis::EvaluatorFactory&) {
            gis::GridRaster raster(run.OutputPath, run.Layout, RunMetadata(run), run.Jobs);
            const long long failures =
                ComputeElementRows(run, "grid", false, [&](int row, const ElementRow& nodes) {
                    raster.WriteRow(row, nodes.Elements);
                });
            raster.Close();
            return GridRunEnd(failures);
        });
}

int RunIsogonicFile(const GridRun& run, double interval) {
    return RunWritingGrid(
        run, gis::EstimateLineGrid(run.Layout, run.Jobs),
        [&](const gis::EvaluatorFactory& evaluators) {
            std::vector<double> declination(static_cast<std::size_t>(run.Layout.Nodes()));
            std::vector<double> horizontal(declination.size());
            const long long failures = ComputeElementRows(
                run, "declination", false, [&](int row, const ElementRow& nodes) {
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
            // Each vertex held to the library's own field, and the pieces where H < 2000 nT marked.
            const gis::FieldProbe probe = gis::ProbeOfEvaluator(evaluators());
            gis::LineFile file(run.OutputPath, "isogonic", "declination", true, true);
            file.SetMetadata(RunMetadata(run));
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
    return RunGridFile(GridRunOf(r));
}

int RunIsogonic(const Request& r) {
    if (!IsLineFile(r.Output))
        return UsageError("--isogonic writes .gpkg, .geojson, .shp or .kml files, not '" +
                          r.Output + "'");
    return RunIsogonicFile(GridRunOf(r), r.Interval);
}

} // namespace norvane::calc
