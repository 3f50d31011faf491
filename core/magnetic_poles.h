// magnetic_poles.h - the dip poles, where the field is vertical, and the geomagnetic poles of the
// dipole.
#pragma once

#include <functional>
#include <optional>

namespace norvane {

// Degrees: latitude north positive, longitude east positive within (-180, 180].
struct PolePosition {
    double Latitude = 0;
    double Longitude = 0;
};

enum class Hemisphere { North, South };

// The degree-1 coefficients of a model at a date, nT (Schmidt semi-normalised).
struct DipoleCoefficients {
    double G10 = 0, G11 = 0, H11 = 0;
};

// Where the axis of the dipole the coefficients describe meets the sphere, north and south
// (geocentric latitude; the south pole is the north pole's antipode). The north one lies in
// the direction -(g11, h11, g10) from the centre.
struct GeomagneticPoles {
    PolePosition North, South;
};
GeomagneticPoles GeomagneticPolesOf(const DipoleCoefficients& dipole) noexcept;

// The north (X) and east (Y) components of the field in nT at a point (degrees); nothing where
// the model cannot be evaluated.
struct HorizontalField {
    double X = 0, Y = 0;
};
using HorizontalFieldAt =
    std::function<std::optional<HorizontalField>(double latitude, double longitude)>;

// Latitude and longitude differences below this settle a dip pole (degrees).
inline constexpr double kDipPoleTolerance = 1e-6;

// The dip pole of the hemisphere: the point where X and Y are both 0, found by Newton's method
// on the horizontal field vector in a plane about the geographic pole (so that it is smooth over
// that pole), from start, or when none is given from the weakest horizontal field on a 2-degree
// scan of the hemisphere poleward of 40 degrees. Nothing when the iteration does not settle to
// within kDipPoleTolerance, or ends where the horizontal field is not below 0.01 nT.
std::optional<PolePosition> SolveDipPole(const HorizontalFieldAt& field, Hemisphere hemisphere,
                                         std::optional<PolePosition> start = std::nullopt);

} // namespace norvane
