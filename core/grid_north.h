// grid_north.h - the UTM or UPS zone of a point and the meridian convergence of its grid there.
#pragma once

#include <string>

namespace norvane {

struct GridNorth {
    std::string Zone;   // "UTM 18N", "UTM 33S", "UPS N", "UPS S"
    double Convergence; // degrees: the bearing of grid north, clockwise from true north
};

// The standard zone of the point (UPS beyond 84 N and 80 S, the Norway and Svalbard exceptions
// of UTM) and the convergence there. Latitude from -90 to 90 degrees, any longitude.
GridNorth GridNorthAt(double latitude, double longitude);

} // namespace norvane
