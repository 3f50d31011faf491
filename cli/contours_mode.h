// contours_mode.h - the --contours run: the lines of equal value of one element as GIS lines.
#pragma once

#include "request.h"

namespace norvane::calc {

// Writes the lines of request.ContourElement at the whole multiples of request.Interval over
// the request's grid into request.Output (.gpkg, .geojson, .shp). Exit status: 0 done, 1 the
// model failed (everywhere, or at some nodes: their lines are cut there), 2 a wrong value, 3
// the file could not be written; with a message on standard error.
int RunContours(const Request& request);

} // namespace norvane::calc
