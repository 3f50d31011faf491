// zones_mode.h - the --zones run: where the horizontal field is too weak for a compass.
#pragma once

#include "request.h"

namespace norvane::calc {

// Writes the blackout (H below 2000 nT) and caution (below 6000 nT) zones of the world grid at
// request.Step into request.Output (.gpkg, .geojson). Exit status as RunContours's.
int RunZones(const Request& request);

} // namespace norvane::calc
