// csv_grid_mode.h - the --grid run into a CSV file, run by the program itself without GDAL.
#pragma once

#include "grid_run.h"
#include "request.h"

namespace norvane::calc {

// Whether request is a --grid run of the library's model into a .csv file, which the program
// runs without its GIS module.
bool IsCsvGrid(const Request& request);

// Writes the seven elements at every node of the layout into OutputPath as CSV (GridCsv). Returns
// the exit status: 0 done, 1 the library failed (for some nodes: their values are left empty), 2
// refused by the estimate, 3 the file could not be written (the file named is then left as it
// was), with a message on standard error.
int RunCsvGridFile(const GridRun& run);

// RunCsvGridFile with the request's values (GridRunOf).
int RunCsvGrid(const Request& request);

} // namespace norvane::calc
