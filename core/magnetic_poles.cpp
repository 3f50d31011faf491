// magnetic_poles.cpp - the dip poles, where the field is vertical, and the geomagnetic poles of
// the dipole.
#include "magnetic_poles.h"

#include <cmath>
#include <numbers>

namespace norvane {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kRadians = std::numbers::pi / 180.0;

double Wrapped(double longitude) noexcept {
    double a = std::remainder(longitude, 360.0);
    if (a <= -180)
        a += 360;
    return a;
}

// A point in the plane about the hemisphere's geographic pole: its distance from that pole in
// degrees of arc along the meridian, in the direction of its longitude.
struct PlanePoint {
    double U = 0, V = 0;
};

struct PlaneVector {
    double U = 0, V = 0;
};

class PolarPlane {
  public:
    PolarPlane(const HorizontalFieldAt& field, Hemisphere hemisphere)
        : Field(field), North(hemisphere == Hemisphere::North) {}

    PlanePoint ToPlane(const PolePosition& p) const noexcept {
        const double r = North ? 90 - p.Latitude : 90 + p.Latitude;
        return {r * std::cos(p.Longitude * kRadians), r * std::sin(p.Longitude * kRadians)};
    }

    PolePosition ToSphere(const PlanePoint& q) const noexcept {
        const double r = std::hypot(q.U, q.V);
        const double longitude = r > 0 ? std::atan2(q.V, q.U) * kDegrees : 0.0;
        return {North ? 90 - r : r - 90, Wrapped(longitude)};
    }

    // The horizontal field turned into the plane's axes: north points to the pole in the north
    // and away from it in the south, east along the growing longitude. Continuous over the pole.
    std::optional<PlaneVector> At(const PlanePoint& q) const {
        const double r = std::hypot(q.U, q.V);
        if (r > 90) // beyond the equator
            return std::nullopt;
        const PolePosition p = ToSphere(q);
        const auto h = Field(p.Latitude, p.Longitude);
        if (!h)
            return std::nullopt;
        const double c = std::cos(p.Longitude * kRadians), s = std::sin(p.Longitude * kRadians);
        const double toNorth = North ? -1.0 : 1.0; // the sign of the radial direction north
        return PlaneVector{h->X * toNorth * c - h->Y * s, h->X * toNorth * s + h->Y * c};
    }

  private:
    const HorizontalFieldAt& Field;
    bool North;
};

double Length(const PlaneVector& v) noexcept {
    return std::hypot(v.U, v.V);
}

// The weakest horizontal field on a 2-degree scan poleward of 40 degrees.
std::optional<PolePosition> ScanStart(const HorizontalFieldAt& field, Hemisphere hemisphere) {
    std::optional<PolePosition> best;
    double weakest = INFINITY;
    for (int band = 40; band <= 88; band += 2) {
        const double latitude = hemisphere == Hemisphere::North ? band : -band;
        for (int longitude = -178; longitude <= 180; longitude += 2) {
            const auto h = field(latitude, longitude);
            if (!h)
                continue;
            const double strength = std::hypot(h->X, h->Y);
            if (strength < weakest) {
                weakest = strength;
                best = PolePosition{latitude, static_cast<double>(longitude)};
            }
        }
    }
    return best;
}

} // namespace

GeomagneticPoles GeomagneticPolesOf(const DipoleCoefficients& d) noexcept {
    const double moment = std::sqrt(d.G10 * d.G10 + d.G11 * d.G11 + d.H11 * d.H11);
    GeomagneticPoles poles;
    if (!(moment > 0))
        return poles;
    poles.North.Latitude = std::asin(-d.G10 / moment) * kDegrees;
    poles.North.Longitude = Wrapped(std::atan2(-d.H11, -d.G11) * kDegrees);
    poles.South.Latitude = -poles.North.Latitude;
    poles.South.Longitude = Wrapped(poles.North.Longitude + 180);
    return poles;
}

std::optional<PolePosition> SolveDipPole(const HorizontalFieldAt& field, Hemisphere hemisphere,
                                         std::optional<PolePosition> start) {
    if (!start)
        start = ScanStart(field, hemisphere);
    if (!start)
        return std::nullopt;
    const PolarPlane plane(field, hemisphere);
    PlanePoint q = plane.ToPlane(*start);
    auto value = plane.At(q);
    if (!value)
        return std::nullopt;
    constexpr double kDifference = 1e-4; // degrees, for the derivatives
    constexpr double kLongestStep = 2.0;
    for (int iteration = 0; iteration < 60; ++iteration) {
        // The Jacobian by central differences.
        const auto uPlus = plane.At({q.U + kDifference, q.V});
        const auto uMinus = plane.At({q.U - kDifference, q.V});
        const auto vPlus = plane.At({q.U, q.V + kDifference});
        const auto vMinus = plane.At({q.U, q.V - kDifference});
        if (!uPlus || !uMinus || !vPlus || !vMinus)
            return std::nullopt;
        const double a = (uPlus->U - uMinus->U) / (2 * kDifference);
        const double b = (vPlus->U - vMinus->U) / (2 * kDifference);
        const double c = (uPlus->V - uMinus->V) / (2 * kDifference);
        const double d = (vPlus->V - vMinus->V) / (2 * kDifference);
        const double determinant = a * d - b * c;
        if (!(std::fabs(determinant) > 0) || !std::isfinite(determinant))
            return std::nullopt;
        PlaneVector step{-(d * value->U - b * value->V) / determinant,
                         -(-c * value->U + a * value->V) / determinant};
        const double length = Length(step);
        if (!std::isfinite(length))
            return std::nullopt;
        if (length > kLongestStep)
            step = {step.U * kLongestStep / length, step.V * kLongestStep / length};
        // Halve the step until the horizontal field weakens (or the step is negligible).
        double factor = 1;
        std::optional<PlaneVector> next;
        PlanePoint candidate;
        for (int halving = 0; halving < 30; ++halving, factor /= 2) {
            candidate = {q.U + factor * step.U, q.V + factor * step.V};
            next = plane.At(candidate);
            if (next && Length(*next) < Length(*value))
                break;
            if (factor * length < kDipPoleTolerance / 10)
                break;
        }
        if (!next)
            return std::nullopt;
        const double moved = factor * length;
        q = candidate;
        value = next;
        if (moved < kDipPoleTolerance / 10) {
            if (Length(*value) >= 0.01)
                return std::nullopt;
            return plane.ToSphere(q);
        }
    }
    return std::nullopt;
}

} // namespace norvane
