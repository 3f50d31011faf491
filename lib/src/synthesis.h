// synthesis.h - geodetic to geocentric, Legendre functions, summation into BR, BTheta, BPhi.
#pragma once

#include "model_coefficients.h"
#include "zelkor.h"

namespace norvane {

// Degrees to radians by multiplication, radians to degrees by division.
inline constexpr long double kDegreeFactor = 0.017453292519943229580L;
inline constexpr long double kPi = 3.1415926535897932385L;
inline constexpr long double kHalfPi = 1.5707963267948966192L;

// What the synthesis leaves for the rotation to local components.
struct TGeocentricPosition {
    double Phi;   // geodetic latitude in radians, after the zero substitution
    double Theta; // geocentric colatitude in radians, after the quadrant rule
};

void TimeCoefficients(const TModelCoefficients& model, double yearsSinceEpoch,
                      TTimedCoefficients& out) noexcept;

// The evaluation in the parts a grid shares: what depends on the longitude alone (a column),
// what depends on the latitude and elevation alone (a row), and the sums at one node. Together
// they give exactly what SynthesizeField gives, which is made of them.

// The longitude harmonics of one node: cos(m lambda) and sin(m lambda) for m = 0..12.
struct TLongitudeTerms {
    double Cm[13];
    double Sm[13];
};

// The longitude's terms, after the zero substitution.
void LongitudeTerms(Real48 longitude, TLongitudeTerms& out) noexcept;

// The terms of one latitude and elevation: the Legendre functions and their derivatives
// [n][m], the powers (R/r)^(n+2) for n = 1..12, 1/sin(theta) and the position for the rotation.
struct TLatitudeTerms {
    double P[13][13];
    double DP[13][13];
    double Q[13];
    double CscTheta;
    TGeocentricPosition Position;
};

// The latitude's terms, after the zero substitution; false when the geometry degenerates.
bool LatitudeTerms(Real48 latitude, Real48 elevation, TLatitudeTerms& out) noexcept;

// The totals BR, BTheta and BPhi as the values of the record's Real48 fields (see TryRound).
struct TFieldTotals {
    double BR = 0.0;
    double BTheta = 0.0;
    double BPhi = 0.0;
};

// SynthesizeField's sums and totals at one node from its row's and its column's terms: writes
// BR, BTheta and BPhi of result, and returns false, as SynthesizeField does. totals gets the
// values of the three fields written.
bool SumField(const TLatitudeTerms& row, const TLongitudeTerms& column,
              const TTimedCoefficients& coefficients, TFieldResult& result,
              TFieldTotals& totals) noexcept;

// Evaluates the model at the position and date: sets BR, BTheta and BPhi of result to zero, then
// adds each degree's contribution into them, rounding each total to Real48 after every degree.
// Writes nothing else of the record. Returns false when the evaluation cannot complete (the
// geometry degenerates near minus one Earth radius, a value is not finite, or a total leaves the
// Real48 range); the three totals are then undefined.
bool SynthesizeField(Real48 latitude, Real48 longitude, Real48 elevation, double yearsSinceEpoch,
                     const TModelCoefficients& model, TFieldResult& result,
                     TGeocentricPosition& position) noexcept;

// The same with the coefficients already advanced to the requested time.
bool SynthesizeField(Real48 latitude, Real48 longitude, Real48 elevation,
                     const TTimedCoefficients& coefficients, TFieldResult& result,
                     TGeocentricPosition& position) noexcept;

} // namespace norvane
