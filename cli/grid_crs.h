// grid_crs.h - the grid of --grid-crs made ready for a mode's bearings, through PROJ.
#pragma once

#include "request.h"

#include <string>

namespace norvane::calc {

// Sets the request's bearing grid (GridConvergence) to the projected CRS it names, where it
// names one; false, with the reason in error, when PROJ cannot take it.
bool PrepareGridCrs(Request& request, std::string& error);

} // namespace norvane::calc
