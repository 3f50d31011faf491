// full_elements.cpp - every element of a full model's field at a point, with its uncertainty.
#include "full_elements.h"

#include "stated_heights.h"

#include <cmath>
#include <numbers>

namespace norvane::fullmodel {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

FullResult WithSigma(const FieldEvaluator& evaluator, FieldElements elements) {
    FullResult r;
    if (evaluator.Model().Uncertainty)
        r.Sigma = SigmasAt(*evaluator.Model().Uncertainty, elements.H);
    r.Elements = std::move(elements);
    return r;
}

} // namespace

FieldElements ElementsOf(const FieldVectors& v, double latitude, double longitude,
                         bool extrapolated) {
    FieldElements e;
    e.X = v.X, e.Y = v.Y, e.Z = v.Z;
    e.H = std::hypot(v.X, v.Y);
    e.F = std::hypot(e.H, v.Z);
    e.D = std::atan2(v.Y, v.X) * kDegrees;
    e.I = std::atan2(v.Z, e.H) * kDegrees;
    const ElementRates rates =
        RatesOfComponents({e.D, e.I, e.H, e.X, e.Y, e.Z, e.F}, v.XDot, v.YDot, v.ZDot);
    e.DDot = rates.DDot, e.IDot = rates.IDot, e.HDot = rates.HDot;
    e.XDot = rates.XDot, e.YDot = rates.YDot, e.ZDot = rates.ZDot, e.FDot = rates.FDot;
    AddGridAnglesAndWarnings(e, latitude, longitude, extrapolated);
    return e;
}

bool IsFinite(const FieldElements& e, const std::optional<Sigmas>& sigma) {
    const auto finite = [](const std::optional<double>& v) { return !v || std::isfinite(*v); };
    for (const double v : {e.D, e.I, e.H, e.X, e.Y, e.Z, e.F, e.XDot, e.YDot, e.ZDot,
                           e.GridDeclination, e.Convergence})
        if (!std::isfinite(v))
            return false;
    for (const auto& v : {e.DDot, e.IDot, e.HDot, e.FDot, e.GV})
        if (!finite(v))
            return false;
    if (!sigma)
        return true;
    return finite(sigma->D) && std::isfinite(sigma->I) && std::isfinite(sigma->H) &&
           std::isfinite(sigma->X) && std::isfinite(sigma->Y) && std::isfinite(sigma->Z) &&
           std::isfinite(sigma->F);
}

bool IsFinite(const FieldElements& e, const std::optional<Sigmas>& sigma,
              const SphericalField& spherical) {
    return IsFinite(e, sigma) && std::isfinite(spherical.Radial) &&
           std::isfinite(spherical.Theta) && std::isfinite(spherical.Phi);
}

namespace {

FullResult PointResult(const FieldEvaluator& evaluator, const GeodeticPoint& point,
                       const FieldVectors& vectors) {
    FullResult r = WithSigma(evaluator, ElementsOf(vectors, point.Latitude, point.Longitude,
                                                   evaluator.IsExtrapolated(point.Year)));
    if (IsOutsideStatedHeights(evaluator.Model(), point.HeightMetres))
        r.Elements.Warnings.emplace_back(kWarningOutsideHeights);
    return r;
}

} // namespace

FullResult Evaluate(const FieldEvaluator& evaluator, const GeodeticPoint& point) {
    return PointResult(evaluator, point, evaluator.At(point));
}

std::vector<FullResult> Evaluate(const FieldEvaluator& evaluator,
                                 std::span<const GeodeticPoint> points) {
    std::vector<FieldVectors> vectors(points.size());
    evaluator.At(points, vectors);
    std::vector<FullResult> results;
    results.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        results.push_back(PointResult(evaluator, points[i], vectors[i]));
    return results;
}

FullResult EvaluateOnRow(const FieldEvaluator& evaluator, const FieldRow& row, double latitude,
                         double longitude, double year) {
    return WithSigma(evaluator, ElementsOf(row.At(longitude), latitude, longitude,
                                           evaluator.IsExtrapolated(year)));
}

} // namespace norvane::fullmodel
