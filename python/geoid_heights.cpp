// geoid_heights.cpp - heights above mean sea level as heights above the ellipsoid over NumPy
// arrays: the EGM96 geoid through PROJ, for height_ref="msl".
#include "geoid_heights.h"

#include "geoid.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace py = pybind11;

namespace norvane::python {
namespace {

// The geoid's height above WGS84 in metres at each point (NaN where a coordinate is not finite).
py::array_t<double>
Undulations(const py::array_t<double, py::array::c_style | py::array::forcecast>& lat,
            const py::array_t<double, py::array::c_style | py::array::forcecast>& lon) {
    if (lat.ndim() != lon.ndim() || lat.size() != lon.size())
        throw py::value_error("lat and lon must be broadcast to one shape first");
    std::vector<py::ssize_t> shape(lat.shape(), lat.shape() + lat.ndim());
    py::array_t<double> out(shape);
    const double* a = lat.data();
    const double* o = lon.data();
    double* u = out.mutable_data();
    const py::ssize_t n = lat.size();
    std::optional<norvane::fullmodel::Geoid> geoid;
    try {
        geoid.emplace();
    } catch (const std::runtime_error& e) {
        throw py::value_error(std::string("heights above mean sea level need ") + e.what());
    }
    {
        py::gil_scoped_release release;
        for (py::ssize_t i = 0; i < n; ++i)
            u[i] = std::isfinite(a[i]) && std::isfinite(o[i])
                       ? geoid->Undulation(a[i], o[i])
                       : std::numeric_limits<double>::quiet_NaN();
    }
    return out;
}

} // namespace

void AddGeoid(py::module_& m) {
    m.def("undulations", &Undulations, py::arg("lat"), py::arg("lon"));
}

} // namespace norvane::python
