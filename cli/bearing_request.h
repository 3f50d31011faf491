// bearing_request.h - what --bearing asks for: the bearing, its frame and the grid of grid
// north.
#pragma once

#include "bearing_frames.h"

#include <memory>
#include <optional>
#include <string>

namespace norvane::calc {

// A grid other than the UTM/UPS zones' (--grid-crs): the meridian convergence of a projected
// CRS at a point, where it has one. Implemented over PROJ in the module; safe to call from
// several threads at once.
class GridConvergence {
  public:
    virtual ~GridConvergence() = default;
    // Degrees: grid north's bearing clockwise from true north; nothing outside the CRS's reach.
    virtual std::optional<double> At(double latitude, double longitude) const = 0;
};

// What --bearing, --from (or --bearing-from) and --grid-crs ask for.
struct BearingRequest {
    double Degrees = 0;
    BearingFrame From = BearingFrame::True;
    std::string GridCrs;                         // "EPSG:3413"; empty: the UTM/UPS zones
    std::shared_ptr<const GridConvergence> Grid; // set for GridCrs before a mode runs
};

} // namespace norvane::calc
