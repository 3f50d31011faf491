// grid_north.cpp - the UTM or UPS zone of a point and the meridian convergence of its grid there.
#include "grid_north.h"

#include <GeographicLib/UTMUPS.hpp>

namespace norvane {

GridNorth GridNorthAt(double latitude, double longitude) {
    int zone = 0;
    bool north = true;
    double x = 0, y = 0, gamma = 0, scale = 0;
    GeographicLib::UTMUPS::Forward(latitude, longitude, zone, north, x, y, gamma, scale);
    const std::string hemisphere = north ? "N" : "S";
    GridNorth g;
    g.Zone = zone == GeographicLib::UTMUPS::UPS ? "UPS " + hemisphere
                                                : "UTM " + std::to_string(zone) + hemisphere;
    g.Convergence = gamma;
    return g;
}

} // namespace norvane
