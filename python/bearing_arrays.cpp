// bearing_arrays.cpp - Model.bearings' compiled part: bearings converted between true, magnetic
// and grid north over NumPy arrays.
#include "bearing_arrays.h"

#include "bearing_frames.h"
#include "crs_convergence.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace norvane::python {
namespace {

using Column = py::array_t<double, py::array::c_style | py::array::forcecast>;

py::dict Bearings(const Column& bearing, const std::string& frameName, const Column& declination,
                  const Column& convergence, const Column& sigmaD, const Column& horizontal,
                  const Column& lat, const Column& lon, const std::optional<std::string>& gridCrs) {
    const auto frame = ReadBearingFrame(frameName);
    if (!frame)
        throw py::value_error("frame must be 'true', 'magnetic' or 'grid', not '" + frameName +
                              "'");
    const py::ssize_t n = bearing.size();
    for (const Column* c : {&declination, &convergence, &sigmaD, &horizontal, &lat, &lon})
        if (c->ndim() != 1 || c->size() != n)
            throw py::value_error("arguments must be broadcast to one shape first");
    std::unique_ptr<fullmodel::CrsConvergence> crs;
    if (gridCrs) {
        try {
            crs = std::make_unique<fullmodel::CrsConvergence>(*gridCrs);
        } catch (const std::runtime_error& e) {
            throw py::value_error(std::string("grid_crs: ") + e.what());
        }
    }
    py::array_t<double> outTrue(n), outMagnetic(n), outGrid(n), outSigma(n);
    double* t = outTrue.mutable_data();
    double* m = outMagnetic.mutable_data();
    double* g = outGrid.mutable_data();
    double* s = outSigma.mutable_data();
    const double* b = bearing.data();
    const double* d = declination.data();
    const double* c = convergence.data();
    const double* sd = sigmaD.data();
    const double* h = horizontal.data();
    const double* la = lat.data();
    const double* lo = lon.data();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    {
        py::gil_scoped_release unlocked;
        for (py::ssize_t i = 0; i < n; ++i) {
            t[i] = m[i] = g[i] = s[i] = kNaN;
            if (!std::isfinite(b[i]) || !std::isfinite(d[i]) || !std::isfinite(h[i]))
                continue;
            BearingAngles angles;
            angles.Declination = d[i];
            angles.Horizontal = h[i];
            if (std::isfinite(sd[i]))
                angles.SigmaDeclination = sd[i];
            if (crs)
                angles.Convergence = crs->At(la[i], lo[i]);
            else if (std::isfinite(c[i]))
                angles.Convergence = c[i];
            const auto result = ConvertBearing(b[i], *frame, angles);
            if (!result)
                continue;
            t[i] = result->True;
            m[i] = result->Magnetic;
            g[i] = result->Grid.value_or(kNaN);
            s[i] = result->SigmaMagnetic.value_or(kNaN);
        }
    }
    py::dict out;
    out["bearing_true"] = outTrue;
    out["bearing_magnetic"] = outMagnetic;
    out["bearing_grid"] = outGrid;
    out["sigma_bearing_magnetic"] = outSigma;
    return out;
}

} // namespace

void AddBearings(py::module_& m) {
    m.def("bearings", &Bearings, py::arg("bearing"), py::arg("frame"), py::arg("D"),
          py::arg("convergence"), py::arg("sigma_D"), py::arg("H"), py::arg("lat"), py::arg("lon"),
          py::arg("grid_crs"));
}

} // namespace norvane::python
