// crs_convergence.h - the meridian convergence of a projected CRS at a point, through PROJ.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace norvane::fullmodel {

class CrsConvergence {
  public:
    // A projected CRS as PROJ names it ("EPSG:3413"). Throws std::runtime_error, saying why,
    // when PROJ knows no such CRS or when it is not a projected one.
    explicit CrsConvergence(const std::string& crs);
    ~CrsConvergence();
    CrsConvergence(const CrsConvergence&) = delete;
    CrsConvergence& operator=(const CrsConvergence&) = delete;

    // Degrees: the bearing of the CRS's grid north, clockwise from true north, at a latitude
    // and longitude (degrees, in the CRS's own geographic frame); nothing where PROJ gives
    // none. Calls from several threads take turns.
    std::optional<double> At(double latitude, double longitude) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
    mutable std::mutex lock_;
};

} // namespace norvane::fullmodel
