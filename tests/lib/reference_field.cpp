// reference_field.cpp - the field evaluation as it was written before the speed work, kept
// verbatim as the yardstick of the whole-record comparison: every sine and cosine from the
// extended-precision library, every table rebuilt on each call, Real48 converted byte by byte.
#include "reference_field.h"

#include "synthesis.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace norvane::reference {

using norvane::TGeocentricPosition;
using norvane::TModelCoefficients;

namespace {

// Both directions work on the bits of the x87 80-bit extended format: a 64-bit significand with
// its leading one explicit, then 15 exponent bits biased by 16383 and the sign.
static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended long double");

constexpr int kExponentBias = 129;
constexpr int kExtendedBias = 16383;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
constexpr int kDroppedBits = 64 - (kFractionBits + 1); // 24

struct Extended {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

Extended Split(long double v) noexcept {
    Extended e;
    std::memcpy(&e.significand, &v, 8);
    std::memcpy(&e.signAndExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return e;
}

long double Join(const Extended& e) noexcept {
    long double v = 0.0L;
    std::memcpy(&v, &e.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &e.signAndExponent, 2);
    return v;
}

} // namespace

long double ReferenceWiden(const Real48& r) noexcept {
    const int exponent = r.Bytes[0];
    if (exponent == 0)
        return 0.0L;
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | r.Bytes[i];
    const bool negative = (fraction >> kFractionBits) & 1;
    fraction &= kFractionMask;
    Extended e;
    e.significand = ((std::uint64_t{1} << kFractionBits) | fraction) << kDroppedBits;
    e.signAndExponent = static_cast<std::uint16_t>((exponent - kExponentBias + kExtendedBias) |
                                                   (negative ? 0x8000 : 0));
    return Join(e);
}

bool ReferenceTryStore(long double v, Real48& out) noexcept {
    const Extended e = Split(v);
    const int biased = e.signAndExponent & 0x7FFF;
    if (biased == 0x7FFF)
        return false; // infinite or not a number
    Real48 result{};
    const int exponent = biased - kExtendedBias; // |v| = significand * 2^(exponent - 63)
    // Zero, subnormal extended values and every magnitude below 2^-128 store as zero.
    if (biased == 0 || exponent < -128 || !(e.significand >> 63)) {
        out = result;
        return true;
    }
    // The leading one and 39 fraction bits, rounded to nearest with halves away from zero.
    std::uint64_t kept =
        (e.significand >> kDroppedBits) + ((e.significand >> (kDroppedBits - 1)) & 1);
    int stored = exponent + kExponentBias;
    if (kept >> (kFractionBits + 1)) { // the carry ran through all 40 bits
        kept >>= 1;
        ++stored;
    }
    if (stored > 255)
        return false;
    const std::uint64_t fraction = kept & kFractionMask;
    result.Bytes[0] = static_cast<unsigned char>(stored);
    for (int i = 1; i <= 5; ++i)
        result.Bytes[i] = static_cast<unsigned char>(fraction >> (8 * (i - 1)));
    if (e.signAndExponent & 0x8000)
        result.Bytes[5] |= 0x80;
    out = result;
    return true;
}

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
    const double sinPhi = std::sin(static_cast<long double>(phi));
    const double cosPhi = std::cos(static_cast<long double>(phi));
    const double D = std::sqrt(kA2 * cosPhi * cosPhi + kB2 * sinPhi * sinPhi);
    const double u = (h * D + kA2) * cosPhi;
    const double v = (h * D + kB2) * sinPhi;
    if (v == 0.0)
        return false;
    double theta = std::atan(static_cast<long double>(u) / v);
    if (u >= 0 && v < 0)
        theta = norvane::kPi + theta;
    if (u < 0 && v < 0)
        theta = theta - norvane::kPi;
    g.theta = theta;
    g.r = std::sqrt(h * h + h * 2 * D +
                    (kA4 - kA4MinusB4 * sinPhi * sinPhi) / (kA2 - kA2MinusB2 * sinPhi * sinPhi));
    g.cosTheta = std::cos(static_cast<long double>(theta));
    g.sinTheta = std::sin(static_cast<long double>(theta));
    g.cscTheta = g.sinTheta == 0.0 ? static_cast<double>(kLargeSubstitute)
                                   : static_cast<double>(1.0L / g.sinTheta);
    return true;
}

// Schmidt quasi-normalised associated Legendre functions P[n][m] of cos(theta) and their
// derivatives dP[n][m] with respect to theta.
void Legendre(double sinTheta, double cosTheta, double (&P)[13][13],
              double (&dP)[13][13]) noexcept {
    for (int n = 0; n <= kMaxDegree; ++n)
        for (int m = 0; m <= kMaxDegree; ++m)
            P[n][m] = dP[n][m] = 0.0;
    P[0][0] = 1.0;
    P[1][1] = sinTheta;
    dP[0][0] = 0.0;
    dP[1][1] = cosTheta;
    P[1][0] = cosTheta;
    dP[1][0] = -sinTheta;
    const long double s = sinTheta, c = cosTheta;
    for (int n = 2; n <= kMaxDegree; ++n) {
        P[n][n] = P[n - 1][n - 1] * s * kFactors.F[n];
        dP[n][n] = (dP[n - 1][n - 1] * s + P[n - 1][n - 1] * c) * kFactors.F[n];
    }
    for (int m = 0; m <= kMaxDegree; ++m)
        for (int n = (m + 1 > 2 ? m + 1 : 2); n <= kMaxDegree; ++n) {
            const long double kp = kFactors.Kp[m][n], kq = kFactors.Kq[m][n];
            P[n][m] = (P[n - 1][m] * c * (2 * n - 1) - P[n - 2][m] * kp) * kq;
            dP[n][m] =
                ((dP[n - 1][m] * c - P[n - 1][m] * s) * (2 * n - 1) - dP[n - 2][m] * kp) * kq;
        }
}

// Adds a term to a Real48 total in wider floating point and stores it back.
bool Accumulate(Real48& total, long double term) noexcept {
    return ReferenceTryStore(ReferenceWiden(total) + term, total);
}

} // namespace

bool ReferenceSynthesis(Real48 latitude, Real48 longitude, Real48 elevation, double yearsSinceEpoch,
                        const TModelCoefficients& model, TFieldResult& result,
                        TGeocentricPosition& position) noexcept {
    if (ReferenceWiden(latitude) == 0.0L)
        latitude = kSmallSubstitute;
    if (ReferenceWiden(longitude) == 0.0L)
        longitude = kSmallSubstitute;
    const double phi = ReferenceWiden(latitude) * norvane::kDegreeFactor;
    const double lambda = ReferenceWiden(longitude) * norvane::kDegreeFactor;

    Geocentric g;
    if (!ToGeocentric(phi, ReferenceWiden(elevation), g))
        return false;
    if (g.r == 0.0)
        return false;

    double P[13][13], dP[13][13];
    Legendre(g.sinTheta, g.cosTheta, P, dP);

    double Gt[13][13], Ht[13][13];
    const long double dt = yearsSinceEpoch;
    for (int n = 1; n <= kMaxDegree; ++n)
        for (int m = 0; m <= n; ++m) {
            Gt[n][m] = dt * model.GDot[n][m] + model.G[n][m];
            Ht[n][m] = dt * model.HDot[n][m] + model.H[n][m];
        }

    double sm[13], cm[13];
    for (int m = 0; m <= kMaxDegree; ++m) {
        const long double mLambda = m * static_cast<long double>(lambda);
        sm[m] = std::sin(mLambda);
        cm[m] = std::cos(mLambda);
    }

    result.BR = result.BTheta = result.BPhi = Real48{};
    const double q = kReferenceRadius / g.r;
    double Q = static_cast<long double>(q) * q;
    for (int n = 1; n <= kMaxDegree; ++n) {
        double Sr = 0.0, St = 0.0, Sp = 0.0;
        for (int m = 0; m <= n; ++m) {
            const double T = static_cast<long double>(Gt[n][m]) * cm[m] +
                             static_cast<long double>(Ht[n][m]) * sm[m];
            Sr = Sr + static_cast<long double>(T) * P[n][m];
            St = St + static_cast<long double>(T) * dP[n][m];
            Sp = Sp + m *
                          (static_cast<long double>(Gt[n][m]) * sm[m] -
                           static_cast<long double>(Ht[n][m]) * cm[m]) *
                          P[n][m];
        }
        Q = static_cast<long double>(Q) * q;
        if (!Accumulate(result.BR, (n + 1) * static_cast<long double>(Sr) * Q) ||
            !Accumulate(result.BTheta, -(static_cast<long double>(St) * Q)) ||
            !Accumulate(result.BPhi, static_cast<long double>(Sp) * Q * g.cscTheta))
            return false;
    }
    position.Phi = phi;
    position.Theta = g.theta;
    return true;
}

namespace {

// The declination from the stored BX and BY: the two-argument arctangent, kept as Real48 after
// each step, and 0 when either component is exactly zero.
bool Declination(TFieldResult& result) noexcept {
    const long double bx = ReferenceWiden(result.BX);
    const long double by = ReferenceWiden(result.BY);
    if (bx == 0.0L || by == 0.0L) {
        result.Variation = Real48{};
        return true;
    }
    if (!ReferenceTryStore(std::atan(by / bx), result.Variation))
        return false;
    if (by >= 0 && bx < 0 &&
        !ReferenceTryStore(ReferenceWiden(result.Variation) + norvane::kPi, result.Variation))
        return false;
    if (bx < 0 && by < 0 &&
        !ReferenceTryStore(ReferenceWiden(result.Variation) - norvane::kPi, result.Variation))
        return false;
    return ReferenceTryStore(ReferenceWiden(result.Variation) / norvane::kDegreeFactor,
                             result.Variation);
}

} // namespace

bool ReferenceComponents(const TGeocentricPosition& position, TFieldResult& result) noexcept {
    const double psi = position.Theta - (norvane::kHalfPi - position.Phi);
    const double sinPsi = std::sin(static_cast<long double>(psi));
    const double cosPsi = std::cos(static_cast<long double>(psi));
    const long double br = ReferenceWiden(result.BR);
    const long double bTheta = ReferenceWiden(result.BTheta);
    if (!ReferenceTryStore(-bTheta * cosPsi - br * sinPsi, result.BX))
        return false;
    result.BY = result.BPhi;
    if (!ReferenceTryStore(bTheta * sinPsi - br * cosPsi, result.BZ))
        return false;
    return Declination(result);
}

} // namespace norvane::reference

namespace norvane::reference {

void ReferenceEvaluation(Real48 latitude, Real48 longitude, Real48 elevation,
                         double yearsSinceEpoch, const TModelCoefficients& model,
                         TFieldResult& result) noexcept {
    result.Status = '9';
    TGeocentricPosition position;
    if (ReferenceSynthesis(latitude, longitude, elevation, yearsSinceEpoch, model, result,
                           position) &&
        ReferenceComponents(position, result))
        result.Status = '0';
}

} // namespace norvane::reference
