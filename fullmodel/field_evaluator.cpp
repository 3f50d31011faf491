// field_evaluator.cpp - a full model's field and its rate at points and along rows of latitude.
#include "field_evaluator.h"

#include "degree_trig.h"

#include <GeographicLib/Constants.hpp>

#include <algorithm>
#include <cmath>

namespace norvane::fullmodel {
namespace {

// A point's place on the geocentric sphere and the turn from its geocentric to its geodetic
// north and down: psi = geodetic - geocentric latitude, cos psi and sin psi from both.
struct Frame {
    SumInput In;
    double CosPsi, SinPsi;
};

Frame FrameOf(double latitude, double longitude, double heightMetres) {
    static const double a = GeographicLib::Constants::WGS84_a();
    static const double f = GeographicLib::Constants::WGS84_f();
    static const double e2 = f * (2 - f), e2m = (1 - f) * (1 - f);
    double sinLat = 0, cosLat = 0, sinLon = 0, cosLon = 0;
    SinCosDegrees(latitude, sinLat, cosLat);
    SinCosDegrees(longitude, sinLon, cosLon);
    const double n = a / std::sqrt(1 - e2 * (sinLat * sinLat));
    const double p = (n + heightMetres) * cosLat, z = (e2m * n + heightMetres) * sinLat;
    const double r = std::sqrt(p * p + z * z);
    const double t = z / r, u = p / r;
    Frame frame;
    frame.In = {t, u, kReferenceRadiusMetres / r, cosLon, sinLon};
    frame.CosPsi = cosLat * u + sinLat * t;
    frame.SinPsi = sinLat * u - cosLat * t;
    return frame;
}

// B_r, B_theta, B_phi turned into north, east and down at the geodetic vertical.
void NorthEastDown(double radial, double theta, double phi, double cosPsi, double sinPsi,
                   double& north, double& east, double& down) {
    const double northward = -theta, downward = -radial;
    north = cosPsi * northward + sinPsi * downward;
    east = phi;
    down = cosPsi * downward - sinPsi * northward;
}

FieldVectors VectorsOf(const SumOutput& o, double years, double cosPsi, double sinPsi) {
    FieldVectors v;
    NorthEastDown(o.Radial + years * o.RadialRate, o.Theta + years * o.ThetaRate,
                  o.Phi + years * o.PhiRate, cosPsi, sinPsi, v.X, v.Y, v.Z);
    NorthEastDown(o.RadialRate, o.ThetaRate, o.PhiRate, cosPsi, sinPsi, v.XDot, v.YDot, v.ZDot);
    return v;
}

// What a batch of points needs beside its output, kept by each thread between calls.
struct PointScratch {
    std::vector<Frame> Frames;
    std::vector<std::size_t> Segment, Order, Starts, Next;
    std::vector<SumInput> In;
    std::vector<SumOutput> Out;
};

PointScratch& PointBuffers() {
    thread_local PointScratch scratch;
    return scratch;
}

} // namespace

FieldEvaluator::FieldEvaluator(std::shared_ptr<const FieldModel> model, SynthesisPath path)
    : model_(std::move(model)), path_(UsablePath(path)) {
    tables_.reserve(model_->Segments.size());
    for (const ModelSegment& s : model_->Segments)
        tables_.push_back(MakeSynthesisTables(s));
}

std::size_t FieldEvaluator::SegmentAt(double year) const {
    const auto& segments = model_->Segments;
    const auto after =
        std::upper_bound(segments.begin(), segments.end(), year,
                         [](double y, const ModelSegment& s) { return y < s.Start; });
    return after == segments.begin() ? 0 : static_cast<std::size_t>(after - segments.begin()) - 1;
}

bool FieldEvaluator::IsExtrapolated(double year) const {
    return !(year >= model_->ValidFrom && year < model_->ValidTo);
}

FieldVectors FieldEvaluator::At(const GeodeticPoint& p) const {
    FieldVectors v;
    At(std::span<const GeodeticPoint>(&p, 1), std::span<FieldVectors>(&v, 1));
    return v;
}

void FieldEvaluator::At(std::span<const GeodeticPoint> points, std::span<FieldVectors> out) const {
    const std::size_t count = std::min(points.size(), out.size());
    PointScratch& s = PointBuffers();
    s.Frames.resize(count);
    s.Segment.resize(count);
    s.Order.resize(count);
    s.In.resize(count);
    s.Out.resize(count);
    const std::size_t segments = tables_.size();
    s.Starts.assign(segments + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const GeodeticPoint& p = points[i];
        s.Frames[i] = FrameOf(p.Latitude, p.Longitude, p.HeightMetres);
        s.Segment[i] = segments == 1 ? 0 : SegmentAt(p.Year);
        ++s.Starts[s.Segment[i] + 1];
    }
    // The points of each segment together, in their order: each segment's sums in one call.
    for (std::size_t k = 0; k < segments; ++k)
        s.Starts[k + 1] += s.Starts[k];
    s.Next.assign(s.Starts.begin(), s.Starts.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = s.Next[s.Segment[i]]++;
        s.Order[at] = i;
        s.In[at] = s.Frames[i].In;
    }
    for (std::size_t k = 0; k < segments; ++k)
        SumPoints(path_, tables_[k].View(), s.In.data() + s.Starts[k], s.Out.data() + s.Starts[k],
                  s.Starts[k + 1] - s.Starts[k]);
    for (std::size_t at = 0; at < count; ++at) {
        const std::size_t i = s.Order[at];
        const Frame& f = s.Frames[i];
        const double years = points[i].Year - model_->Segments[s.Segment[i]].Start;
        out[i] = VectorsOf(s.Out[at], years, f.CosPsi, f.SinPsi);
    }
}

FieldRow FieldEvaluator::Row(double latitude, double heightMetres, double year) const {
    const std::size_t k = SegmentAt(year);
    const Frame f = FrameOf(latitude, 0.0, heightMetres);
    FieldRow row;
    row.path_ = path_;
    row.degree_ = tables_[k].Degree;
    row.rateDegree_ = tables_[k].RateDegree;
    row.columns_ = RowColumns(tables_[k].View(), f.In.T, f.In.Rho);
    row.sinTheta_ = f.In.U;
    row.cosPsi_ = f.CosPsi;
    row.sinPsi_ = f.SinPsi;
    row.years_ = year - model_->Segments[k].Start;
    return row;
}

FieldVectors FieldRow::At(double longitude) const {
    FieldVectors v;
    At(std::span<const double>(&longitude, 1), std::span<FieldVectors>(&v, 1));
    return v;
}

void FieldRow::At(std::span<const double> longitudes, std::span<FieldVectors> out) const {
    const std::size_t count = std::min(longitudes.size(), out.size());
    thread_local std::vector<double> cosLon, sinLon;
    thread_local std::vector<SumOutput> sums;
    cosLon.resize(count);
    sinLon.resize(count);
    sums.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        SinCosDegrees(longitudes[i], sinLon[i], cosLon[i]);
    SynthesisView view{};
    view.Degree = degree_;
    view.RateDegree = rateDegree_;
    SumRowNodes(path_, view, columns_.data(), sinTheta_, cosLon.data(), sinLon.data(), sums.data(),
                count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = VectorsOf(sums[i], years_, cosPsi_, sinPsi_);
}

} // namespace norvane::fullmodel
