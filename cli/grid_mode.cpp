// grid_mode.cpp - the --grid and --isogonic runs: the field over a region, as a raster or as lines.
#include "grid_mode.h"

#include "contours.h"
#include "declination_fit.h"
#include "exit_status.h"
#include "file_extension.h"
#include "grid_csv.h"
#include "grid_evaluator.h"
#include "grid_raster.h"
#include "grid_rows.h"
#include "line_file.h"
#include "node_elements.h"
#include "output.h"
#include "output_file.h"
#include "progress_bar.h"
#include "real48.h"
#include "run_estimate.h"
#include "run_warnings.h"

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <unistd.h>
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

// The evaluators, after one call at the grid's first node: a missing or unreadable model file or
// an unreadable date fails every node alike and is reported once, as for one point.
std::optional<gis::EvaluatorFactory> CheckedEvaluators(const GridRun& run, int& exitStatus) {
    auto evaluators = LibraryEvaluators(run.ModelPath, run.DateText, run.Elevation);
    if (!evaluators) {
        std::fprintf(stderr, "norvane-calc: the date, model path or elevation does not fit the "
                             "library's arguments\n");
        exitStatus = kExitUsage;
        return std::nullopt;
    }
    const TFieldResult first = (*evaluators)()(
        Store(run.Layout.Latitude(0)), Store(gis::WrappedLongitude(run.Layout.Longitude(0))));
    if (first.Status == '1' || first.Status == '2' || first.Status == '3') {
        exitStatus = LibraryFailure(first.Status, run.ModelPath, run.DateText);
        return std::nullopt;
    }
    if (run.ReportWarnings)
        run.ReportWarnings();
    return evaluators;
}

// A row's elements, and whatever else the workers make of them for the writer.
struct ElementRow {
    std::vector<gis::Elements> Elements;
    long long Failures = 0; // nodes whose status was not 0
    std::string Text;       // the row's CSV lines, when the run writes CSV
};

// Computes the rows with a progress bar, on the library's row engine: the workers work out each
// row's elements (and with csv its CSV lines), and take gets them on the calling thread, in
// order. Returns the number of nodes whose status was not 0.
long long ComputeElements(const GridRun& run, const char* label, bool csv,
                          const std::function<void(int row, const ElementRow&)>& take) {
    const auto evaluators =
        LibraryRowEvaluators(run.ModelPath, run.DateText, run.Elevation, run.Layout);
    if (!evaluators)
        throw std::runtime_error("the date, model path or elevation does not fit the library's "
                                 "arguments");
    ProgressBar bar(label, run.Layout.Rows, run.ShowProgress);
    std::optional<GridCsvLines> lines;
    if (csv)
        lines.emplace(run.Layout);
    long long failures = 0;
    gis::ComputePreparedRows<ElementRow>(
        run.Layout, *evaluators, run.Jobs,
        [&](int row, std::span<const TFieldResult> records, ElementRow& out) {
            out.Elements.resize(records.size());
            for (std::size_t i = 0; i < records.size(); ++i) {
                out.Elements[i] = gis::ElementsOf(records[i]);
                out.Failures += records[i].Status != '0';
            }
            if (lines)
                lines->RowText(row, out.Elements, out.Text);
        },
        [&](int row, ElementRow& prepared) {
            failures += prepared.Failures;
            take(row, prepared);
        },
        [&](int rowsDone) {
            bar.Update(rowsDone);
            return true;
        });
    bar.Finish();
    return failures;
}

int Finished(long long failures) {
    if (failures > 0)
        return Failed(std::to_string(failures) + " node(s) failed; their values are left empty");
    return kExitOk;
}

} // namespace

bool IsGridFile(const std::string& path) {
    const std::string ext = LowerExtension(path);
    return ext == ".tif" || ext == ".tiff" || ext == ".csv";
}

bool IsLineFile(const std::string& path) {
    return gis::LineDriverFor(path) != nullptr;
}

int RunGridFile(const GridRun& run) {
    if (const auto refused = RefusedByEstimate(
            run.Force, gis::EstimateGridFile(run.Layout, LowerExtension(run.OutputPath), run.Jobs)))
        return *refused;
    int exitStatus = kExitOk;
    const auto evaluators = CheckedEvaluators(run, exitStatus);
    if (!evaluators)
        return exitStatus;
    try {
        long long failures = 0;
        if (LowerExtension(run.OutputPath) == ".csv") {
            GridCsv csv(run.OutputPath);
            failures = ComputeElements(
                run, "grid", true, [&](int, const ElementRow& row) { csv.WriteText(row.Text); });
            csv.Close();
        } else {
            gis::GridRaster raster(run.OutputPath, run.Layout, RunMetadata(run), run.Jobs);
            failures = ComputeElements(run, "grid", false, [&](int row, const ElementRow& nodes) {
                raster.WriteRow(row, nodes.Elements);
            });
            raster.Close();
        }
        return Finished(failures);
    } catch (const gis::OutputError& e) {
        return OutputFailure(e);
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

int RunIsogonicFile(const GridRun& run, double interval) {
    if (const auto refused =
            RefusedByEstimate(run.Force, gis::EstimateLineGrid(run.Layout, run.Jobs)))
        return *refused;
    int exitStatus = kExitOk;
    const auto evaluators = CheckedEvaluators(run, exitStatus);
    if (!evaluators)
        return exitStatus;
    try {
        std::vector<double> declination(static_cast<std::size_t>(run.Layout.Nodes()));
        std::vector<double> horizontal(declination.size());
        const long long failures =
            ComputeElements(run, "declination", false, [&](int row, const ElementRow& nodes) {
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
        if (const auto refused = RefusedByEstimate(run.Force, estimate))
            return *refused;
        // Each vertex held to the library's own field, and the pieces where H < 2000 nT marked.
        gis::NodeEvaluator evaluate = (*evaluators)();
        const gis::FieldProbe probe = [&](double latitude, double longitude) {
            const gis::Elements e = gis::ElementsOf(evaluate(Store(latitude), Store(longitude)));
            return gis::FieldSample{e[gis::D], e[gis::H]};
        };
        gis::LineFile file(run.OutputPath, "isogonic", "declination", true);
        file.SetMetadata(RunMetadata(run));
        for (const auto& [first, last] : gis::LevelBatches(vertices, gis::kLineVerticesAtOnce)) {
            const std::span<const double> some(levels.data() + first, last - first);
            file.Write(gis::SplitAt180(gis::FitDeclinationLines(
                run.Layout, gis::ContourDeclination(run.Layout, declination, some), probe,
                declination, horizontal)));
        }
        file.Close();
        return Finished(failures);
    } catch (const gis::OutputError& e) {
        return OutputFailure(e);
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

GridRun GridRunOf(const Request& r) {
    GridRun run;
    run.ModelPath = r.ModelPath;
    run.DateText = r.DateText;
    run.Elevation = r.Elevation;
    run.Layout = r.Layout;
    run.OutputPath = r.Output;
    run.Jobs = r.Jobs;
    run.ShowProgress = isatty(STDERR_FILENO) != 0;
    run.Warnings = RunWarnings(r);
    run.ReportWarnings = [warnings = run.Warnings, r] { calc::ReportWarnings(warnings, r); };
    run.Force = r.Force;
    return run;
}

int RunGrid(const Request& r) {
    if (!IsGridFile(r.Output))
        return UsageError("--grid writes .tif or .csv files, not '" + r.Output + "'");
    return RunGridFile(GridRunOf(r));
}

int RunIsogonic(const Request& r) {
    if (!IsLineFile(r.Output))
        return UsageError("--isogonic writes .gpkg, .geojson or .shp files, not '" + r.Output +
                          "'");
    return RunIsogonicFile(GridRunOf(r), r.Interval);
}

std::optional<int> RefusedByEstimate(bool force, const gis::RunEstimate& estimate,
                                     const char* smaller) {
    if (force)
        return std::nullopt;
    const std::string over = gis::OverLimits(estimate, gis::DefaultLimits(), smaller);
    if (over.empty())
        return std::nullopt;
    std::fprintf(stderr, "norvane-calc: %s\n", over.c_str());
    return kExitUsage;
}

int OutputFailure(const gis::OutputError& error) {
    std::fprintf(stderr, "norvane-calc: %s\n", error.what());
    return kExitInputOutput;
}

} // namespace norvane::calc
