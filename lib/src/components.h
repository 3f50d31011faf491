// components.h - rotation to the local components BX, BY, BZ and the declination.
#pragma once

#include "synthesis.h"
#include "zelkor.h"

namespace norvane {

// Rotates the geocentric totals BR, BTheta and BPhi of result into the local frame of the
// geodetic vertical and writes BX, BY (a byte copy of BPhi), BZ and then Variation, the
// declination in degrees east of north. Returns false when a value cannot be stored as Real48.
bool ComputeComponents(const TGeocentricPosition& position, TFieldResult& result) noexcept;

// The rotation of one position, shared by the nodes of a grid's row.
struct TRotation {
    double SinPsi;
    double CosPsi;
};
TRotation RotationAt(const TGeocentricPosition& position) noexcept;

// ComputeComponents with the position's rotation made already and the values of the record's
// BR, BTheta and BPhi as SumField gave them.
bool ComputeComponents(const TRotation& rotation, const TFieldTotals& totals,
                       TFieldResult& result) noexcept;

} // namespace norvane
