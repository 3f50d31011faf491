// full_elements.h - every element of a full model's field at a point, with its uncertainty.
#pragma once

#include "error_model.h"
#include "field_elements.h"
#include "field_evaluator.h"
#include "spherical_components.h"

#include <optional>
#include <span>
#include <vector>

namespace norvane::fullmodel {

// The seven elements, their rates, the grid angles and the warnings, as the .MD path gives them
// (norvane::FieldElements), and the model's 1-sigma uncertainty where it publishes one.
struct FullResult {
    FieldElements Elements;
    std::optional<Sigmas> Sigma;
};

// The elements of field vectors at a latitude and longitude (degrees): D = atan2(Y, X),
// H = hypot(X, Y), F = hypot(H, Z), I = atan2(Z, H), their rates analytically from the
// vectors' rates; the warnings "compass unreliable" (H below 2000 nT), "caution" (below 6000 nT)
// and, when extrapolated, "extrapolated".
FieldElements ElementsOf(const FieldVectors& v, double latitude, double longitude,
                         bool extrapolated);

// True when every value of the elements (and of the sigmas, where given) is a finite number. A
// model of high degree evaluated far below the surface can exceed the range of a double: such a
// point has no values to give, and must be reported as failed rather than as NaN or infinity.
bool IsFinite(const FieldElements& elements, const std::optional<Sigmas>& sigma);

// The same, with the field's geocentric components.
bool IsFinite(const FieldElements& elements, const std::optional<Sigmas>& sigma,
              const SphericalField& spherical);

// One point, evaluated alone; its warnings end with "outside the model's height range" where the
// height lies outside the heights the model is stated for (IsOutsideStatedHeights).
FullResult Evaluate(const FieldEvaluator& evaluator, const GeodeticPoint& point);

// Many points, each as Evaluate gives it alone, their field vectors summed together (the
// evaluator's batch: four points at a time in its vectors).
std::vector<FullResult> Evaluate(const FieldEvaluator& evaluator,
                                 std::span<const GeodeticPoint> points);

// One longitude of a row made by evaluator.Row(latitude, height, year).
FullResult EvaluateOnRow(const FieldEvaluator& evaluator, const FieldRow& row, double latitude,
                         double longitude, double year);

} // namespace norvane::fullmodel
