// geoid_heights.h - heights above mean sea level in kilometres above the ellipsoid, through the
// EGM96 geoid that PROJ reads (so only the module that brings PROJ holds it).
#pragma once

#include "height_input.h"

namespace norvane::calc {

// Heights above mean sea level in unit, plus the EGM96 geoid's height there; each thread's input
// reads the geoid through PROJ of its own (std::runtime_error when PROJ cannot read the grid).
HeightInputs SeaLevelHeights(ElevationUnit unit);

// The heights of a request: SeaLevelHeights with --height-ref msl, else EllipsoidHeights.
HeightInputs RequestHeights(const Request& request);

} // namespace norvane::calc
