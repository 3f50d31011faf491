// bearing_arrays.h - Model.bearings' compiled part: bearings converted between true, magnetic
// and grid north over NumPy arrays.
#pragma once

#include <pybind11/pybind11.h>

namespace norvane::python {

// Adds _norvane.bearings(bearing, frame, D, convergence, sigma_D, H, lat, lon, grid_crs): 1-D
// float64 arrays of one length in, a dict of the four bearing arrays out (NaN where undefined).
void AddBearings(pybind11::module_& m);

} // namespace norvane::python
