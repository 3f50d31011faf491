// grid_run.h - the steps every --grid and --isogonic run shares: its values, checks and rows.
#pragma once

#include "declination_fit.h"
#include "element_grid.h"
#include "grid_layout.h"
#include "height_input.h"
#include "magnetic_model.h"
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
    // The model, opened by RunWritingGrid (the tables of ModelPath when it is null); the date as
    // both engines take it (none: DateText's) and as messages and metadata give it (empty:
    // DateText); Elevation's unit, and with SeaLevel heights above mean sea level node by node.
    std::shared_ptr<const model::MagneticModel> Model = nullptr;
    std::optional<model::ModelDate> Date = std::nullopt;
    std::string DateShown = {};
    ElevationUnit Unit = ElevationUnit::Kilometres;
    HeightInputs SeaLevel = nullptr;
    bool Sigmas = false; // --uncertainty: the model's sigmas beside the elements
};

// The run with the request's values, its model opened, and a progress bar when standard error
// is a terminal. Throws fullmodel::ModelFileError when a file at full degree does not read.
GridRun GridRunOf(const Request& request);

// go(GridRunOf(request)); a file that does not read: its reason and kExitFailed.
int RunOfRequest(const Request& request, const std::function<int(GridRun& run)>& go);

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

// The frame of a run that writes a file from a grid: refused beyond estimate unless forced
// (RefuseBeyondEstimate), the model opened (a file at full degree that does not read: its reason
// and kExitFailed) and checked at the grid's first node (a missing or unreadable .MD file or an
// unreadable date fails every node alike and is reported once, as for one point), the run's
// warnings told, then write(opened) writes the file, opened the run with its model and date,
// and gives the exit status. A file that could not be written ends the run with OutputFailure,
// any other error with its message and kExitFailed.
int RunWritingGrid(const GridRun& run, const gis::RunEstimate& estimate,
                   const std::function<int(const GridRun& opened)>& write);

// The declination and horizontal intensity of an opened run's model at any point, at the run's
// date and height, on a worker of the probe's own (the lines' fit to the field near the poles).
gis::FieldProbe ProbeOfModel(const GridRun& opened);

// A row's elements, and whatever else the workers make of them for the writer.
struct ElementRow {
    std::vector<gis::Elements> Elements;
    std::vector<double> Sigmas; // with the run's Sigmas, seven a node (NaN where undefined)
    long long Failures = 0;     // nodes whose status was not 0
    std::string Text;           // the row's CSV lines, when the run writes CSV
};

// Computes the rows of an opened run with a progress bar labelled label, on its model's rows (the
// tables' row engine, the full degree's rows; above mean sea level node by node): the workers
// work out each row's elements (and with csv its CSV lines, GridCsvLines, with the sigma columns
// when the run has them), and take gets them on the calling thread, in order. Returns the number
// of nodes whose status was not 0.
long long ComputeElementRows(const GridRun& run, const char* label, bool csv,
                             const std::function<void(int row, const ElementRow&)>& take);

// The end of a run whose output is written: "N node(s) failed; ..." and kExitFailed when nodes
// failed, else kExitOk.
int GridRunEnd(long long failures);

} // namespace norvane::calc
