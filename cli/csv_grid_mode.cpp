// csv_grid_mode.cpp - the --grid run into a CSV file, run by the program itself without GDAL.
#include "csv_grid_mode.h"

#include "exit_status.h"
#include "file_extension.h"
#include "grid_csv.h"

#include <exception>

namespace norvane::calc {

bool IsCsvGrid(const Request& r) {
    return r.Which == Mode::Grid && r.HeightRef != HeightReference::MeanSeaLevel && !r.Bands &&
           !r.TypeGiven && !r.Cog && gis::LowerExtension(r.Output) == ".csv";
}

int RunCsvGridFile(const GridRun& run) {
    return RunWritingGrid(
        run, gis::EstimateGridFile(run.Layout, ".csv", run.Jobs), [&](const GridRun& opened) {
            GridCsv csv(opened.OutputPath, opened.Sigmas);
            const long long failures = ComputeElementRows(
                opened, "grid", true, [&](int, const ElementRow& row) { csv.WriteText(row.Text); });
            csv.Close();
            return GridRunEnd(failures);
        });
}

int RunCsvGrid(const Request& r) {
    return RunOfRequest(r, [](GridRun& run) { return RunCsvGridFile(run); });
}

} // namespace norvane::calc
