// grid_run.h - the steps every --grid and --isogonic run shares: its values, checks and rows.
#pragma once

#include "element_grid.h"
#include "grid_layout.h"
#include "node_elements.h"
#include "output_file.h"
#include "request.h"
#include "run_estimate.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace norvane::calc {

struct GridRun {
    std::string ModelPath;
    std::string DateText; // in the library's regional order
    long double Elevation = 0;
    gis::GridLayout Layout;
    std::string OutputPath;
    int Jobs = 1;
    bool ShowProgress = false; // a progress bar on standard error
    bool Force = false;        // run even beyond the estimate's limits (gis::DefaultLimits)
    // What holds for every node (RunWarnings): told on standard error once the model file reads,
    // and kept as NORVANE_WARNINGS in the metadata of a GeoTIFF or a GeoPackage of lines.
    std::vector<std::string> Warnings;
    std::function<void()> ReportWarnings;
};

// The run with the request's values and a progress bar when standard error is a terminal.
GridRun GridRunOf(const Request& request);

// Whether a file name's extension names a grid format of --grid: .tif/.tiff GeoTIFF or .csv.
bool IsGridFile(const std::string& path);

// Refuses, unless force, a run estimated beyond the grids' limits (gis::DefaultLimits): throws
// the ModeFailure of kExitUsage that tells the estimate and the way out (smaller: the options
// that make the run smaller). Returns when the run may go on. The grids, the lines, the
// contours and the zones are all held to it.
void RefuseBeyondEstimate(bool force, const gis::RunEstimate& estimate,
                          const char* smaller = gis::kSmallerRun);

// A file that could not be written: its reason on standard error, and kExitInputOutput (the file
// named is left as it was).
int OutputFailure(const gis::OutputError& error);

// The evaluators, after one call at the grid's first node: a missing or unreadable model file or
// an unreadable date fails every node alike and is reported once, as for one point (the
// ModeFailure of LibraryFailure is thrown; arguments that do not fit the library's throw one of
// kExitUsage). The run's warnings are told once it reads.
gis::EvaluatorFactory CheckedEvaluators(const GridRun& run);

// The frame of a run that writes a file from the library's grid: refused beyond estimate unless
// forced (RefuseBeyondEstimate), the evaluators checked at the first node (CheckedEvaluators), then
// write(evaluators) writes the file and gives the exit status. A file that could not be written
// ends the run with OutputFailure, any other error with its message and kExitFailed.
int RunWritingGrid(const GridRun& run, const gis::RunEstimate& estimate,
                   const std::function<int(const gis::EvaluatorFactory& evaluators)>& write);

// A row's elements, and whatever else the workers make of them for the writer.
struct ElementRow {
    std::vector<gis::Elements> Elements;
    long long Failures = 0; // nodes whose status was not 0
    std::string Text;       // the row's CSV lines, when the run writes CSV
};

// Computes the rows with a progress bar labelled label, on the library's row engine: the workers
// work out each row's elements (and with csv its CSV lines, GridCsvLines), and take gets them on
// the calling thread, in order. Returns the number of nodes whose status was not 0.
long long ComputeElementRows(const GridRun& run, const char* label, bool csv,
                             const std::function<void(int row, const ElementRow&)>& take);

// The end of a run whose output is written: "N node(s) failed; ..." and kExitFailed when nodes
// failed, else kExitOk.
int GridRunEnd(long long failures);

} // namespace norvane::calc
