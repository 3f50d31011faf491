// reference_field.h - the straightforward field evaluation the library's fast one must match.
#pragma once

#include "model_file.h"
#include "synthesis.h"
#include "zelkor.h"

namespace norvane::reference {

// Exact widening and rounded storing of Real48, byte by byte.
long double ReferenceWiden(const Real48& r) noexcept;
bool ReferenceTryStore(long double v, Real48& out) noexcept;

// The synthesis into BR, BTheta and BPhi, and the local components with the declination, with
// the same contracts as SynthesizeField and ComputeComponents.
bool ReferenceSynthesis(Real48 latitude, Real48 longitude, Real48 elevation, double yearsSinceEpoch,
                        const TModelCoefficients& model, TFieldResult& result,
                        TGeocentricPosition& position) noexcept;
bool ReferenceComponents(const TGeocentricPosition& position, TFieldResult& result) noexcept;

// Status '9', then the evaluation, then '0' when it completed: the record a model call gives
// once its model is loaded and its date read.
void ReferenceEvaluation(Real48 latitude, Real48 longitude, Real48 elevation,
                         double yearsSinceEpoch, const TModelCoefficients& model,
                         TFieldResult& result) noexcept;

} // namespace norvane::reference
