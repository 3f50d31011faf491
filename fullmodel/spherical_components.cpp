// spherical_components.cpp - the field in the geocentric spherical frame: radial, theta, phi.
#include "spherical_components.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Math.hpp>

#include <cmath>

namespace norvane::fullmodel {

SphericalField SphericalComponents(const FieldVectors& v, double latitude, double heightMetres) {
    double p = 0, unused = 0, z = 0;
    GeographicLib::Geocentric::WGS84().Forward(latitude, 0.0, heightMetres, p, unused, z);
    // The geodetic vertical leans towards the pole from the radius by psi = lat - geocentric lat.
    const double psi = GeographicLib::Math::degree() * latitude - std::atan2(z, p);
    const double c = std::cos(psi), s = std::sin(psi);
    SphericalField f;
    f.Radial = -v.Z * c - v.X * s;
    f.Theta = -(v.X * c - v.Z * s);
    f.Phi = v.Y;
    return f;
}

} // namespace norvane::fullmodel
