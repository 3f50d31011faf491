// grid_run.cpp - the steps every --grid and --isogonic run shares: its values, checks and rows.
#include "grid_run.h"

#include "exit_status.h"
#include "file_extension.h"
#include "grid_csv.h"
#include "grid_evaluator.h"
#include "grid_rows.h"
#include "progress_bar.h"
#include "real48.h"
#include "run_warnings.h"
#include "zelkor_status.h"

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace norvane::calc {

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

bool IsGridFile(const std::string& path) {
    const std::string ext = gis::LowerExtension(path);
    return ext == ".tif" || ext == ".tiff" || ext == ".csv";
}

void RefuseBeyondEstimate(bool force, const gis::RunEstimate& estimate, const char* smaller) {
    if (force)
        return;
    const std::string over = gis::OverLimits(estimate, gis::DefaultLimits(), smaller);
    if (!over.empty())
        throw ModeFailure(kExitUsage, "norvane-calc: " + over + "\n");
}

int OutputFailure(const gis::OutputError& error) {
    std::fprintf(stderr, "norvane-calc: %s\n", error.what());
    return kExitInputOutput;
}

gis::EvaluatorFactory CheckedEvaluators(const GridRun& run) {
    auto evaluators = LibraryEvaluators(run.ModelPath, run.DateText, run.Elevation);
    if (!evaluators)
        throw ModeFailure(kExitUsage, "norvane-calc: the date, model path or elevation does not "
                                      "fit the library's arguments\n");
    const TFieldResult first = (*evaluators)()(
        Store(run.Layout.Latitude(0)), Store(gis::WrappedLongitude(run.Layout.Longitude(0))));
    if (first.Status == kStatusNoModelFile || first.Status == kStatusUnreadable ||
        first.Status == kStatusBadDate)
        ThrowLibraryFailure(first.Status, run.ModelPath, run.DateText);
    if (run.ReportWarnings)
        run.ReportWarnings();
    return std::move(*evaluators);
}

int RunWritingGrid(const GridRun& run, const gis::RunEstimate& estimate,
                   const std::function<int(const gis::EvaluatorFactory& evaluators)>& write) {
    RefuseBeyondEstimate(run.Force, estimate);
    const gis::EvaluatorFactory evaluators = CheckedEvaluators(run);
    try {
        return write(evaluators);
    } catch (const gis::OutputError& e) {
        return OutputFailure(e);
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

long long ComputeElementRows(const GridRun& run, const char* label, bool csv,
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
            out.Failures = 0;
            for (std::size_t i = 0; i < records.size(); ++i) {
                out.Elements[i] = gis::ElementsOf(records[i]);
                out.Failures += records[i].Status != kStatusOk;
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

int GridRunEnd(long long failures) {
    if (failures > 0)
        return Failed(std::to_string(failures) + " node(s) failed; their values are left empty");
    return kExitOk;
}

} // namespace norvane::calc
