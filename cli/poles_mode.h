// poles_mode.h - the --poles run: the dip and geomagnetic poles, north and south, through time.
#pragma once

#include "request.h"

namespace norvane::calc {

// Writes the four poles at each year from request.FromYear to request.ToYear by
// request.YearStep into request.Output: CSV lines "year,kind,hemisphere,latitude,longitude,model"
// (.csv) or point features (.geojson, .gpkg). Exit status: 0 done, 1 the model failed at a
// year or a dip pole was not found (its line is left without a position), 2 a wrong value, 3 the
// file could not be written.
int RunPoles(const Request& request);

} // namespace norvane::calc
