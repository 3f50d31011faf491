// field_evaluator.cpp - a full model's field and its rate at points and along rows of latitude.
#include "field_evaluator.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Math.hpp>

#include <algorithm>
#include <mutex>

namespace norvane::fullmodel {
namespace {

using GeographicLib::Math;
using GeographicLib::SphericalHarmonic;
using GeographicLib::SphericalHarmonic1;

// GeographicLib enlarges a table of square roots shared by the whole process when a set of
// coefficients is made for a higher degree than before; evaluation only reads it. Making the
// sets one at a time keeps evaluators made on several threads apart.
std::mutex& SetupLock() {
    static std::mutex lock;
    return lock;
}

// A gradient of the summed potential in geocentric X, Y, Z, turned into north, east, down nT:
// B = -a grad V, then the local basis of the point (east, north, up) at geodetic latitude.
void ToNorthEastDown(double gx, double gy, double gz, double sinLat, double cosLat, double sinLon,
                     double cosLon, double& north, double& east, double& down) {
    const double a = kReferenceRadiusMetres;
    const double bx = -a * gx, by = -a * gy, bz = -a * gz;
    east = -sinLon * bx + cosLon * by;
    north = -cosLon * sinLat * bx - sinLon * sinLat * by + cosLat * bz;
    down = -(cosLon * cosLat * bx + sinLon * cosLat * by + sinLat * bz);
}

} // namespace

FieldEvaluator::FieldEvaluator(std::shared_ptr<const FieldModel> model) : model_(std::move(model)) {
    std::lock_guard<std::mutex> guard(SetupLock());
    harmonics_.reserve(model_->Segments.size());
    for (const ModelSegment& s : model_->Segments)
        harmonics_.push_back(
            {SphericalHarmonic1(s.Field.C, s.Field.S, s.Field.Degree, s.Rate.C, s.Rate.S,
                                s.Rate.Degree, kReferenceRadiusMetres, SphericalHarmonic1::SCHMIDT),
             SphericalHarmonic(s.Rate.C, s.Rate.S, s.Rate.Degree, kReferenceRadiusMetres,
                               SphericalHarmonic::SCHMIDT)});
}

const ModelSegment& FieldEvaluator::SegmentAt(double year, std::size_t& index) const {
    const auto& segments = model_->Segments;
    const auto after =
        std::upper_bound(segments.begin(), segments.end(), year,
                         [](double y, const ModelSegment& s) { return y < s.Start; });
    index = after == segments.begin() ? 0 : static_cast<std::size_t>(after - segments.begin()) - 1;
    return segments[index];
}

bool FieldEvaluator::IsExtrapolated(double year) const {
    return !(year >= model_->ValidFrom && year < model_->ValidTo);
}

FieldVectors FieldEvaluator::At(const GeodeticPoint& p) const {
    std::size_t index = 0;
    const ModelSegment& segment = SegmentAt(p.Year, index);
    const Harmonics& h = harmonics_[index];
    double x = 0, y = 0, z = 0;
    GeographicLib::Geocentric::WGS84().Forward(p.Latitude, p.Longitude, p.HeightMetres, x, y, z);
    double gx = 0, gy = 0, gz = 0, rx = 0, ry = 0, rz = 0;
    h.Field(p.Year - segment.Start, x, y, z, gx, gy, gz);
    h.Rate(x, y, z, rx, ry, rz);
    double sinLat = 0, cosLat = 0, sinLon = 0, cosLon = 0;
    Math::sincosd(p.Latitude, sinLat, cosLat);
    Math::sincosd(p.Longitude, sinLon, cosLon);
    FieldVectors v;
    ToNorthEastDown(gx, gy, gz, sinLat, cosLat, sinLon, cosLon, v.X, v.Y, v.Z);
    ToNorthEastDown(rx, ry, rz, sinLat, cosLat, sinLon, cosLon, v.XDot, v.YDot, v.ZDot);
    return v;
}

FieldRow FieldEvaluator::Row(double latitude, double heightMetres, double year) const {
    std::size_t index = 0;
    const ModelSegment& segment = SegmentAt(year, index);
    const Harmonics& h = harmonics_[index];
    double p = 0, unused = 0, z = 0;
    GeographicLib::Geocentric::WGS84().Forward(latitude, 0.0, heightMetres, p, unused, z);
    double sinLat = 0, cosLat = 0;
    Math::sincosd(latitude, sinLat, cosLat);
    return FieldRow(h.Field.Circle(year - segment.Start, p, z, true), h.Rate.Circle(p, z, true),
                    sinLat, cosLat);
}

FieldRow::FieldRow(GeographicLib::CircularEngine field, GeographicLib::CircularEngine rate,
                   double sinLat, double cosLat)
    : field_(std::move(field)), rate_(std::move(rate)), sinLat_(sinLat), cosLat_(cosLat) {}

FieldVectors FieldRow::At(double longitude) const {
    double sinLon = 0, cosLon = 0;
    Math::sincosd(longitude, sinLon, cosLon);
    double gx = 0, gy = 0, gz = 0, rx = 0, ry = 0, rz = 0;
    field_(sinLon, cosLon, gx, gy, gz);
    rate_(sinLon, cosLon, rx, ry, rz);
    FieldVectors v;
    ToNorthEastDown(gx, gy, gz, sinLat_, cosLat_, sinLon, cosLon, v.X, v.Y, v.Z);
    ToNorthEastDown(rx, ry, rz, sinLat_, cosLat_, sinLon, cosLon, v.XDot, v.YDot, v.ZDot);
    return v;
}

} // namespace norvane::fullmodel
