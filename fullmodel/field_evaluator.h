// field_evaluator.h - a full model's field and its rate at points and along rows of latitude.
#pragma once

#include "field_model.h"
#include "synthesis_path.h"
#include "synthesis_tables.h"

#include <memory>
#include <span>
#include <vector>

namespace norvane::fullmodel {

// A point on WGS84: geodetic latitude and longitude in degrees, height above the ellipsoid in
// metres, time in decimal years.
struct GeodeticPoint {
    double Latitude = 0, Longitude = 0, HeightMetres = 0, Year = 0;
};

// The field in nT north (X), east (Y) and down (Z), and its rate of change in nT per year.
struct FieldVectors {
    double X = 0, Y = 0, Z = 0;
    double XDot = 0, YDot = 0, ZDot = 0;
};

class FieldRow;

// Evaluates a model; immutable once made, so one evaluator may serve any number of threads.
// Each point's segment is summed once, to the file's degree, with the associated Legendre
// functions shared by the field and its rate (to the degree the rate reaches); the field at the
// time is the field's sums plus (t - Start) times the rate's. Points go through the sums four at
// a time where the processor has AVX2 (SynthesisPath): a point's bits do not depend on the path,
// on the points beside it or on how a caller groups them.
class FieldEvaluator {
  public:
    explicit FieldEvaluator(std::shared_ptr<const FieldModel> model,
                            SynthesisPath path = ChosenPath());

    const FieldModel& Model() const { return *model_; }
    const std::shared_ptr<const FieldModel>& ModelPointer() const { return model_; }
    SynthesisPath Path() const { return path_; }

    FieldVectors At(const GeodeticPoint& point) const;
    // Many points at once (out as long as points): the same values as one at a time, faster.
    void At(std::span<const GeodeticPoint> points, std::span<FieldVectors> out) const;

    // The set-up of one row of constant latitude and height at one time: the row's Legendre
    // sums once, then each longitude at a cost of the order of the degree instead of its square,
    // with the bits At gives the same point.
    FieldRow Row(double latitude, double heightMetres, double year) const;

    // True when the time lies outside the span the file is meant for.
    bool IsExtrapolated(double year) const;

  private:
    std::size_t SegmentAt(double year) const;

    std::shared_ptr<const FieldModel> model_;
    SynthesisPath path_;
    std::vector<SynthesisTables> tables_; // one per segment
};

// One row of constant latitude, height and time, from FieldEvaluator::Row.
class FieldRow {
  public:
    FieldVectors At(double longitude) const;
    // Many longitudes at once (out as long as longitudes).
    void At(std::span<const double> longitudes, std::span<FieldVectors> out) const;

  private:
    friend class FieldEvaluator;
    FieldRow() = default;

    SynthesisPath path_ = SynthesisPath::Scalar;
    int degree_ = 0, rateDegree_ = 0;
    std::vector<double> columns_; // RowColumns' values
    double sinTheta_ = 0, cosPsi_ = 1, sinPsi_ = 0, years_ = 0;
};

} // namespace norvane::fullmodel
