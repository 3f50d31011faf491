// csv_grid_mode.cpp - the --grid run into a CSV file, run by the program itself without GDAL.
#include "csv_grid_mode.h"

#include "exit_status.h"
#include "file_extension.h"
#include "grid_csv.h"

#include <exception>

namespace norvane::calc {

bool IsCsvGrid(const Request& r) {
    return r.Which == Mode::Grid && !r.Coefficients && gis::LowerExtension(r.Output) == ".csv";
}

int RunCsvGridFile(const GridRun& run) {
    if (const auto refused =
            RefusedByEstimate(run.Force, gis::EstimateGridFile(run.Layout, ".csv", run.Jobs)))
        return *refused;
    int exitStatus = kExitOk;
    const auto evaluators = CheckedEvaluators(run, exitStatus);
    if (!evaluators)
        return exitStatus;
    try {
        GridCsv csv(run.OutputPath);
        const long long failures = ComputeElementRows(
            run, "grid", true, [&](int, const ElementRow& row) { csv.WriteText(row.Text); });
        csv.Close();
        return GridRunEnd(failures);
    } catch (const gis::OutputError& e) {
        return OutputFailure(e);
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

int RunCsvGrid(const Request& r) {
    return RunCsvGridFile(GridRunOf(r));
}

} // namespace norvane::calc
