// components.cpp - rotation to the local components BX, BY, BZ and the declination.
#include "components.h"

#include "library_trig.h"
#include "real48.h"

#include <cmath>

namespace norvane {

namespace {

// The declination from the stored BX and BY: the two-argument arctangent, kept as Real48 after
// each step, and 0 when either component is exactly zero.
bool Declination(TFieldResult& result) noexcept {
    const long double bx = Widen(result.BX);
    const long double by = Widen(result.BY);
    if (bx == 0.0L || by == 0.0L) {
        result.Variation = Real48{};
        return true;
    }
    if (!TryStore(std::atan(by / bx), result.Variation))
        return false;
    if (by >= 0 && bx < 0 && !TryStore(Widen(result.Variation) + kPi, result.Variation))
        return false;
    if (bx < 0 && by < 0 && !TryStore(Widen(result.Variation) - kPi, result.Variation))
        return false;
    return TryStore(Widen(result.Variation) / kDegreeFactor, result.Variation);
}

} // namespace

TRotation RotationAt(const TGeocentricPosition& position) noexcept {
    const double psi = position.Theta - (kHalfPi - position.Phi);
    TRotation rotation;
    LibrarySinCos(psi, rotation.SinPsi, rotation.CosPsi);
    return rotation;
}

bool ComputeComponents(const TGeocentricPosition& position, TFieldResult& result) noexcept {
    return ComputeComponents(RotationAt(position), result);
}

bool ComputeComponents(const TRotation& rotation, TFieldResult& result) noexcept {
    const double sinPsi = rotation.SinPsi, cosPsi = rotation.CosPsi;
    const long double br = Widen(result.BR);
    const long double bTheta = Widen(result.BTheta);
    if (!TryStore(-bTheta * cosPsi - br * sinPsi, result.BX))
        return false;
    result.BY = result.BPhi;
    if (!TryStore(bTheta * sinPsi - br * cosPsi, result.BZ))
        return false;
    return Declination(result);
}

} // namespace norvane
