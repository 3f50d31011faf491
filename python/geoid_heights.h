// geoid_heights.h - heights above mean sea level as heights above the ellipsoid over NumPy
// arrays: the EGM96 geoid through PROJ, for height_ref="msl".
#pragma once

#include <pybind11/pybind11.h>

namespace norvane::python {

// Adds _norvane.undulations(lat, lon): the geoid's height above WGS84 in metres at each point
// of two float64 arrays of one shape (NaN where a coordinate is not finite); ValueError naming
// the grid when PROJ cannot read it.
void AddGeoid(pybind11::module_& m);

} // namespace norvane::python
