// synthesis_sums.h - the spherical-harmonic sums' plain interface, shared by the scalar and AVX2
// units: the coefficient tables' view, a point's inputs and the sums it gives.
#pragma once

// Plain aggregates and declarations only: the AVX2 unit includes this header, and any inline
// function it emitted could be the copy the linker keeps for the whole program.

#include <cstddef>

namespace norvane::fullmodel {

// The sums run on values scaled by 2^-600 and are scaled back at the end: P(n,m) / sin^m theta
// reaches 1e416 at degree 2000 on the axis, and the scale keeps it (and the smallest terms that
// matter) inside the doubles' range. A power of two, so that it changes no bit on its own.
inline constexpr double kSumScale = 0x1p-600;
inline constexpr double kSumUnscale = 0x1p600;

// One segment's coefficients arranged column by column (order m outer, degree n = m.. inner),
// as the forward column recursion reads them. For column m, Field + FieldStart[m] holds, for
// each n from m to Degree, eight values: the recursion's alpha(n,m) = (2n-1)/sqrt(n^2-m^2) and
// beta(n,m) = sqrt((n-1)^2-m^2)/sqrt(n^2-m^2), then g, h, (n+1)g, (n+1)h, sqrt(n^2-m^2)g and
// sqrt(n^2-m^2)h. Rate + RateStart[m] holds the last six for the rate's coefficients, for
// n from m to RateDegree (columns m <= RateDegree only). Diagonal[m] is the scaled
// P(m,m) / sin^m theta, and ThetaZero[n] (RateThetaZero[n]) is sqrt(n(n+1)/2) g(n,0) (its rate),
// which turns column 1 into dP(n,0)/dtheta.
struct SynthesisView {
    int Degree;
    int RateDegree; // at most Degree
    const double* Diagonal;
    const double* Field;
    const std::size_t* FieldStart;
    const double* Rate;
    const std::size_t* RateStart;
    const double* ThetaZero;
    const double* RateThetaZero;
};

inline constexpr std::size_t kFieldEntry = 8;
inline constexpr std::size_t kRateEntry = 6;

// A point in the geocentric sphere's terms: cos and sin of the colatitude, a / r, and cos and
// sin of the longitude.
struct SumInput {
    double T, U, Rho, CosLon, SinLon;
};

// The field's geocentric components B_r, B_theta and B_phi in nT from the segment's field
// coefficients alone, and the same from its rate coefficients (nT per year).
struct SumOutput {
    double Radial, Theta, Phi;
    double RadialRate, ThetaRate, PhiRate;
};

// Each path gives every point the same bits: the same operations in the same order, no
// contraction, the points independent of one another (a group short of four is filled with
// copies of its last point). scratch holds SumScratchCount (synthesis_path.h) doubles, 32-byte
// aligned.
void SumPointsScalar(const SynthesisView& view, const SumInput* in, SumOutput* out,
                     std::size_t count, double* scratch);
void SumRowNodesScalar(const SynthesisView& view, const double* columns, double u,
                       const double* cosLon, const double* sinLon, SumOutput* out,
                       std::size_t count, double* scratch);
// A row's column values (RowColumnCount doubles, synthesis_path.h) at one colatitude and radius;
// one path only, since they are the per-lane values every path computes.
void SumRowColumns(const SynthesisView& view, double t, double rho, double* columns,
                   double* scratch);

#if defined(NORVANE_HAVE_AVX2)
void SumPointsAvx2(const SynthesisView& view, const SumInput* in, SumOutput* out, std::size_t count,
                   double* scratch);
void SumRowNodesAvx2(const SynthesisView& view, const double* columns, double u,
                     const double* cosLon, const double* sinLon, SumOutput* out, std::size_t count,
                     double* scratch);
#endif

} // namespace norvane::fullmodel
