// grid_mode.h - the --grid and --isogonic runs: the field over a region, as a raster or as lines.
#pragma once

#include "grid_layout.h"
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

// The output format a file name's extension names, for --grid (.tif/.tiff GeoTIFF, .csv) and
// for --isogonic (.gpkg, .geojson/.json, .shp); nothing when the extension names none of them.
bool IsGridFile(const std::string& path);
bool IsLineFile(const std::string& path);

// Writes the seven elements at every node of the layout into OutputPath. Returns the exit
// status: 0 done, 1 the library failed (for some nodes: their values are left empty), 3 the file
// could not be written (the file named is then left as it was), with a message on standard error.
int RunGridFile(const GridRun& run);

// Writes the lines of equal declination at the whole multiples of interval degrees into
// OutputPath as line features with the attribute "declination". Exit status as RunGridFile's.
int RunIsogonicFile(const GridRun& run, double interval);

// Refuses, unless force, a run estimated beyond the grids' limits (gis::DefaultLimits): the
// estimate and the way out (smaller: the options that make the run smaller) on standard error,
// and kExitUsage. Nothing when the run may go on. The grids, the lines, the contours and the
// zones are all held to it.
std::optional<int> RefusedByEstimate(bool force, const gis::RunEstimate& estimate,
                                     const char* smaller = gis::kSmallerRun);

// A file that could not be written: its reason on standard error, and kExitInputOutput (the file
// named is left as it was).
int OutputFailure(const gis::OutputError& error);

// The --grid and --isogonic modes: the request's output file checked for its format, then the
// run above with the request's values and a progress bar when standard error is a terminal.
GridRun GridRunOf(const Request& request);
int RunGrid(const Request& request);
int RunIsogonic(const Request& request);

} // namespace norvane::calc
