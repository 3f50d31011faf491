// components.cpp - rotation to the local components BX, BY, BZ and the declination.
#include "components.h"

#include "library_trig.h"
#include "real48.h"

#include <cmath>

namespace norvane {

namespace {

// The declination from the stored BX and BY (the values bx and by): the two-argument
// arctangent, kept as Real48 after each step, and 0 when either component is exactly zero. Its
// bytes are packed once, after the last step that could be stored.
bool Declination(double bx, double by, TFieldResult& result) noexcept {
    if (bx == 0.0 || by == 0.0) {
        result.Variation = Real48{};
        return true;
    }
    double variation;
    if (!TryRound(std::atan(static_cast<long double>(by) / bx), variation))
        return false;
    bool stored = true;
    if (by >= 0 && bx < 0)
        stored = TryRound(variation + kPi, variation);
    if (stored && bx < 0 && by < 0)
        stored = TryRound(variation - kPi, variation);
    if (stored)
        stored = TryRound(variation / kDegreeFactor, variation);
    Pack(variation, result.Variation);
    return stored;
}

} // namespace

TRotation RotationAt(const TGeocentricPosition& position) noexcept {
    const double psi = position.Theta - (kHalfPi - position.Phi);
    TRotation rotation;
    LibrarySinCos(psi, rotation.SinPsi, rotation.CosPsi);
    return rotation;
}

bool ComputeComponents(const TGeocentricPosition& position, TFieldResult& result) noexcept {
    const TFieldTotals totals{static_cast<double>(Widen(result.BR)),
                              static_cast<double>(Widen(result.BTheta)),
                              static_cast<double>(Widen(result.BPhi))};
    return ComputeComponents(RotationAt(position), totals, result);
}

bool ComputeComponents(const TRotation& rotation, const TFieldTotals& totals,
                       TFieldResult& result) noexcept {
    const double sinPsi = rotation.SinPsi, cosPsi = rotation.CosPsi;
    const long double br = totals.BR;
    const long double bTheta = totals.BTheta;
    double bx, bz;
    if (!TryRound(-bTheta * cosPsi - br * sinPsi, bx))
        return false;
    Pack(bx, result.BX);
    result.BY = result.BPhi;
    if (!TryRound(bTheta * sinPsi - br * cosPsi, bz))
        return false;
    Pack(bz, result.BZ);
    return Declination(bx, totals.BPhi, result);
}

} // namespace norvane
