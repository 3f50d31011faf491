// spherical_components.h - the field in the geocentric spherical frame: radial, theta, phi.
#pragma once

#include "field_evaluator.h"

namespace norvane::fullmodel {

// B_r (outward), B_theta (southward, along increasing colatitude) and B_phi (east), nT: the
// north, east, down vectors turned from the geodetic vertical to the geocentric radius at the
// point (latitude in degrees, height above WGS84 in metres).
struct SphericalField {
    double Radial = 0, Theta = 0, Phi = 0;
};

SphericalField SphericalComponents(const FieldVectors& v, double latitude, double heightMetres);

} // namespace norvane::fullmodel
