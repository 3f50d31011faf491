// grid_mode.h - the --grid and --isogonic runs: the field over a region, as a raster or as lines.
#pragma once

#include "grid_run.h"
#include "request.h"

#include <string>

namespace norvane::calc {

// The output format a file name's extension names for --isogonic (.gpkg, .geojson/.json, .shp);
// false when the extension names none of them. --grid's are IsGridFile's (grid_run.h).
bool IsLineFile(const std::string& path);

// Writes the seven elements at every node of the layout into OutputPath: a GeoTIFF, or CSV as
// RunCsvGridFile writes it. Returns the exit status: 0 done, 1 the library failed (for some
// nodes: their values are left empty), 3 the file could not be written (the file named is then
// left as it was), with a message on standard error.
int RunGridFile(const GridRun& run);

// Writes the lines of equal declination at the whole multiples of interval degrees into
// OutputPath as line features with the attribute "declination". Exit status as RunGridFile's.
int RunIsogonicFile(const GridRun& run, double interval);

// The --grid and --isogonic modes: the request's output file checked for its format, then the
// run above with the request's values (GridRunOf).
int RunGrid(const Request& request);
int RunIsogonic(const Request& request);

} // namespace norvane::calc
