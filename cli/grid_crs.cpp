// grid_crs.cpp - the grid of --grid-crs made ready for a mode's bearings, through PROJ.
#include "grid_crs.h"

#include "crs_convergence.h"

#include <memory>
#include <stdexcept>

namespace norvane::calc {
namespace {

class ProjGrid final : public GridConvergence {
  public:
    explicit ProjGrid(const std::string& crs) : crs_(crs) {}
    std::optional<double> At(double latitude, double longitude) const override {
        return crs_.At(latitude, longitude);
    }

  private:
    fullmodel::CrsConvergence crs_;
};

} // namespace

bool PrepareGridCrs(Request& request, std::string& error) {
    if (!request.Bearing || request.Bearing->GridCrs.empty())
        return true;
    try {
        request.Bearing->Grid = std::make_shared<ProjGrid>(request.Bearing->GridCrs);
    } catch (const std::runtime_error& e) {
        error = std::string("--grid-crs: ") + e.what();
        return false;
    }
    return true;
}

} // namespace norvane::calc
