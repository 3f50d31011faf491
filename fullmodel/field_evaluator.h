// field_evaluator.h - a full model's field and its rate at points and along rows of latitude.
#pragma once

#include "field_model.h"

#include <GeographicLib/CircularEngine.hpp>
#include <GeographicLib/SphericalHarmonic.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>

#include <memory>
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
// Each segment's field is summed to the file's degree with its rate in one pass
// (SphericalHarmonic1 at t - Start), and the rate alone to the degree the rate reaches.
class FieldEvaluator {
  public:
    explicit FieldEvaluator(std::shared_ptr<const FieldModel> model);

    const FieldModel& Model() const { return *model_; }
    const std::shared_ptr<const FieldModel>& ModelPointer() const { return model_; }

    FieldVectors At(const GeodeticPoint& point) const;

    // The set-up of one row of constant latitude and height at one time; the row then gives
    // each longitude at a cost of the order of the degree instead of its square.
    FieldRow Row(double latitude, double heightMetres, double year) const;

    // True when the time lies outside the span the file is meant for.
    bool IsExtrapolated(double year) const;

  private:
    struct Harmonics {
        GeographicLib::SphericalHarmonic1 Field; // field + tau * rate
        GeographicLib::SphericalHarmonic Rate;
    };
    const ModelSegment& SegmentAt(double year, std::size_t& index) const;

    std::shared_ptr<const FieldModel> model_;
    std::vector<Harmonics> harmonics_;
};

// One row of constant latitude, height and time, from FieldEvaluator::Row.
class FieldRow {
  public:
    FieldVectors At(double longitude) const;

  private:
    friend class FieldEvaluator;
    FieldRow(GeographicLib::CircularEngine field, GeographicLib::CircularEngine rate, double sinLat,
             double cosLat);
    GeographicLib::CircularEngine field_, rate_;
    double sinLat_, cosLat_;
};

} // namespace norvane::fullmodel
