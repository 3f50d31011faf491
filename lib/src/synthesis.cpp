// synthesis.cpp - geodetic to geocentric, Legendre functions, summation into BR, BTheta, BPhi.
#include "synthesis.h"

#include "library_trig.h"
#include "real48.h"

#include <cmath>

namespace norvane {

namespace {

constexpr int kMaxDegree = 12;

// The ellipsoid (a = 6378.16 km, flattening 1/298.25) and the reference radius, in km.
constexpr long double kA2 = 40680924.985600000000L;
constexpr long double kB2 = 40408584.830600560832L;
constexpr long double kA2MinusB2 = 272340.15499943916802L;
constexpr long double kA4 = 1654937657684014.3602L;
constexpr long double kA4MinusB4 = 22083929672172.604736L;
constexpr long double kReferenceRadius = 6371.2L;
// Stands for 1/sin(theta) when sin(theta) is exactly zero: 10^8 less one unit in the last place.
constexpr long double kLargeSubstitute = 99999999.999999999993L;
// Stands for a latitude or longitude of exactly 0: the Real48 nearest 10^-8 degrees.
constexpr Real48 kSmallSubstitute = {{0x66, 0x84, 0x11, 0x77, 0xCC, 0x2B}};

// The factors of the Legendre recursion. They depend on nothing of the call, so they are made
// once, with the same expressions and roundings the recursion would use to make them itself.
struct RecursionFactors {
    double F[kMaxDegree + 1] = {};                  // diagonal factors, n = 2..12
    double Kp[kMaxDegree + 1][kMaxDegree + 1] = {}; // [m][n]
    double Kq[kMaxDegree + 1][kMaxDegree + 1] = {}; // [m][n]

    RecursionFactors() noexcept {
        for (int n = 2; n <= kMaxDegree; ++n)
            F[n] = std::sqrt(static_cast<long double>(2 * n - 1) / (2 * n));
        for (int m = 0; m <= kMaxDegree; ++m)
            for (int n = (m + 1 > 2 ? m + 1 : 2); n <= kMaxDegree; ++n) {
                Kp[m][n] = std::sqrt(static_cast<long double>((n - 1) * (n - 1) - m * m));
                Kq[m][n] = 1.0L / std::sqrt(static_cast<long double>(n * n - m * m));
            }
    }
};

const RecursionFactors kFactors;

// The geocentric position of the point and the trigonometric values the sums need.
struct Geocentric {
    double theta, r, sinTheta, cosTheta, cscTheta;
};

// Geodetic latitude (radians), elevation (km) -> geocentric colatitude and radius. False when a
// division by zero would happen.
bool ToGeocentric(double phi, long double h, Geocentric& g) noexcept {
    double sinPhi, cosPhi;
    LibrarySinCos(phi, sinPhi, cosPhi);
    const double D = std::sqrt(kA2 * cosPhi * cosPhi + kB2 * sinPhi * sinPhi);
    const double u = (h * D + kA2) * cosPhi;
    const double v = (h * D + kB2) * sinPhi;
    if (v == 0.0)
        return false;
    double theta = std::atan(static_cast<long double>(u) / v);
    if (u >= 0 && v < 0)
        theta = kPi + theta;
    if (u < 0 && v < 0)
        theta = theta - kPi;
    g.theta = theta;
    g.r = std::sqrt(h * h + h * 2 * D +
                    (kA4 - kA4MinusB4 * sinPhi * sinPhi) / (kA2 - kA2MinusB2 * sinPhi * sinPhi));
    LibrarySinCos(theta, g.sinTheta, g.cosTheta);
    g.cscTheta = g.sinTheta == 0.0 ? static_cast<double>(kLargeSubstitute)
                                   : static_cast<double>(1.0L / g.sinTheta);
    return true;
}

// Adds one degree's terms to the totals BR, BTheta and BPhi in wider floating point and rounds
// each to a Real48 value, in this order; at the first total that cannot be stored, stops with the
// totals before it updated and the others unchanged, as storing each into the record would.
bool Accumulate(TFieldTotals& totals, long double br, long double bTheta,
                long double bPhi) noexcept {
    // The three do not depend on each other: work them out together, then take them in order.
    double newBR, newBTheta, newBPhi;
    const bool okBR = TryRound(totals.BR + br, newBR);
    const bool okBTheta = TryRound(totals.BTheta + bTheta, newBTheta);
    const bool okBPhi = TryRound(totals.BPhi + bPhi, newBPhi);
    if (!okBR)
        return false;
    totals.BR = newBR;
    if (!okBTheta)
        return false;
    totals.BTheta = newBTheta;
    if (!okBPhi)
        return false;
    totals.BPhi = newBPhi;
    return true;
}

// The Schmidt quasi-normalised associated Legendre functions of cos(theta), P[n][m], and their
// derivatives with respect to theta, dP[n][m], one degree at a time: row n needs rows n-1 and
// n-2 only, and the orders of one row do not depend on each other. The rows are made in the
// caller's arrays.
class LegendreRows {
  public:
    using Rows = double[kMaxDegree + 1][kMaxDegree + 1];

    LegendreRows(double sinTheta, double cosTheta, Rows& p, Rows& dP) noexcept
        : s_(sinTheta), c_(cosTheta), P_(p), dP_(dP) {
        P_[0][0] = 1.0;
        dP_[0][0] = 0.0;
        P_[1][1] = sinTheta;
        dP_[1][1] = cosTheta;
        P_[1][0] = cosTheta;
        dP_[1][0] = -sinTheta;
    }

    // Fills row n (2..12) from the two rows before it.
    void Advance(int n) noexcept {
        const long double s = s_, c = c_;
        P_[n][n] = P_[n - 1][n - 1] * s * kFactors.F[n];
        dP_[n][n] = (dP_[n - 1][n - 1] * s + P_[n - 1][n - 1] * c) * kFactors.F[n];
        for (int m = 0; m < n - 1; ++m) {
            const long double kp = kFactors.Kp[m][n], kq = kFactors.Kq[m][n];
            P_[n][m] = (P_[n - 1][m] * c * (2 * n - 1) - P_[n - 2][m] * kp) * kq;
            dP_[n][m] =
                ((dP_[n - 1][m] * c - P_[n - 1][m] * s) * (2 * n - 1) - dP_[n - 2][m] * kp) * kq;
        }
        // Order n - 1: the term of row n - 2 is P[n-2][n-1] * Kp[n-1][n] = 0 * 0 = +0, and
        // x - (+0) is x for every x, so it is left out.
        const int m = n - 1;
        const long double kq = kFactors.Kq[m][n];
        P_[n][m] = (P_[n - 1][m] * c * (2 * n - 1)) * kq;
        dP_[n][m] = ((dP_[n - 1][m] * c - P_[n - 1][m] * s) * (2 * n - 1)) * kq;
    }

  private:
    double s_, c_;
    Rows& P_;
    Rows& dP_;
};

} // namespace

void TimeCoefficients(const TModelCoefficients& model, double yearsSinceEpoch,
                      TTimedCoefficients& out) noexcept {
    const long double dt = yearsSinceEpoch;
    for (int n = 1; n <= kMaxDegree; ++n)
        for (int m = 0; m <= n; ++m) {
            out.Gt[n][m] = dt * model.GDot[n][m] + model.G[n][m];
            out.Ht[n][m] = dt * model.HDot[n][m] + model.H[n][m];
        }
}

void LongitudeTerms(Real48 longitude, TLongitudeTerms& out) noexcept {
    if (Widen(longitude) == 0.0L)
        longitude = kSmallSubstitute;
    const double lambda = Widen(longitude) * kDegreeFactor;
    LongitudeHarmonics(lambda, out.Cm, out.Sm);
}

bool LatitudeTerms(Real48 latitude, Real48 elevation, TLatitudeTerms& out) noexcept {
    if (Widen(latitude) == 0.0L)
        latitude = kSmallSubstitute;
    const double phi = Widen(latitude) * kDegreeFactor;

    Geocentric g;
    if (!ToGeocentric(phi, Widen(elevation), g))
        return false;
    if (g.r == 0.0)
        return false;

    LegendreRows legendre(g.sinTheta, g.cosTheta, out.P, out.DP);
    for (int n = 2; n <= kMaxDegree; ++n)
        legendre.Advance(n);

    const double q = kReferenceRadius / g.r;
    double Q = static_cast<long double>(q) * q;
    out.Q[0] = 0.0;
    for (int n = 1; n <= kMaxDegree; ++n) {
        Q = static_cast<long double>(Q) * q;
        out.Q[n] = Q;
    }
    out.CscTheta = g.cscTheta;
    out.Position.Phi = phi;
    out.Position.Theta = g.theta;
    return true;
}

bool SumField(const TLatitudeTerms& row, const TLongitudeTerms& column,
              const TTimedCoefficients& coefficients, TFieldResult& result,
              TFieldTotals& totals) noexcept {
    // The per-degree sums, each over m = 0..n in ascending order. Running the orders outermost
    // keeps that order within every degree and lets the twelve degrees' sums advance together.
    const auto& Gt = coefficients.Gt;
    const auto& Ht = coefficients.Ht;
    const double* cm = column.Cm;
    const double* sm = column.Sm;
    double Sr[kMaxDegree + 1] = {}, St[kMaxDegree + 1] = {}, Sp[kMaxDegree + 1] = {};
    for (int m = 0; m <= kMaxDegree; ++m) {
        for (int n = m > 1 ? m : 1; n <= kMaxDegree; ++n) {
            const double* P = row.P[n];
            const double* dP = row.DP[n];
            const double T = static_cast<long double>(Gt[n][m]) * cm[m] +
                             static_cast<long double>(Ht[n][m]) * sm[m];
            Sr[n] = Sr[n] + static_cast<long double>(T) * P[m];
            St[n] = St[n] + static_cast<long double>(T) * dP[m];
            Sp[n] = Sp[n] + m *
                                (static_cast<long double>(Gt[n][m]) * sm[m] -
                                 static_cast<long double>(Ht[n][m]) * cm[m]) *
                                P[m];
        }
    }

    // The totals start at zero and stay Real48 values after every degree; the record's bytes are
    // packed once, at the end or where a total could not be stored.
    TFieldTotals sums;
    bool complete = true;
    for (int n = 1; n <= kMaxDegree && complete; ++n) {
        const double Q = row.Q[n];
        complete = Accumulate(sums, (n + 1) * static_cast<long double>(Sr[n]) * Q,
                              -(static_cast<long double>(St[n]) * Q),
                              static_cast<long double>(Sp[n]) * Q * row.CscTheta);
    }
    Pack(sums.BR, result.BR);
    Pack(sums.BTheta, result.BTheta);
    Pack(sums.BPhi, result.BPhi);
    totals = sums;
    return complete;
}

bool SynthesizeField(Real48 latitude, Real48 longitude, Real48 elevation,
                     const TTimedCoefficients& coefficients, TFieldResult& result,
                     TGeocentricPosition& position) noexcept {
    TLatitudeTerms row;
    if (!LatitudeTerms(latitude, elevation, row))
        return false;
    TLongitudeTerms column;
    LongitudeTerms(longitude, column);
    TFieldTotals totals;
    if (!SumField(row, column, coefficients, result, totals))
        return false;
    position = row.Position;
    return true;
}

bool SynthesizeField(Real48 latitude, Real48 longitude, Real48 elevation, double yearsSinceEpoch,
                     const TModelCoefficients& model, TFieldResult& result,
                     TGeocentricPosition& position) noexcept {
    TTimedCoefficients coefficients;
    TimeCoefficients(model, yearsSinceEpoch, coefficients);
    return SynthesizeField(latitude, longitude, elevation, coefficients, result, position);
}

} // namespace norvane
