// library_trig.h - sines and cosines rounded to double exactly as the extended-precision sinl
// and cosl results round, computed in double-double arithmetic with a proven error bound.
#pragma once

#include "double_double.h"

namespace norvane {

// The longitude harmonics cm[m] = cos(m * lambda) and sm[m] = sin(m * lambda), m = 0..12, each
// the double nearest the extended-precision cosl/sinl of m * lambda (the product is exact in
// extended precision). Returns how many of the twelve orders m = 1..12 fell back to sincosl.
int LongitudeHarmonics(double lambda, double (&cm)[13], double (&sm)[13]) noexcept;

// sin(x) and cos(x) as the doubles nearest the extended-precision sinl(x) and cosl(x). Returns
// true when it fell back to sincosl.
bool LibrarySinCos(double x, double& s, double& c) noexcept;

// What the functions above build on, for the tests and the benchmarks.
namespace trig_detail {

// The largest |x| the double-double sine and cosine take; beyond it they do not apply.
inline constexpr double kTableLimit = 208.5 / 64;

// Whether the processor has fused multiply-adds; the functions above use them when it has.
bool FusedMultiplyAddAvailable() noexcept;

// sin(x) and cos(x) in double-double for |x| <= kTableLimit, with bounds on the absolute error of
// each. False beyond kTableLimit. With fused (only where the processor has them), the exact
// products use fused multiply-adds; the values are the same either way.
bool SinCos(double x, DoubleDouble& s, DoubleDouble& c, double& sBound, double& cBound,
            bool fused) noexcept;

// LibrarySinCos and LongitudeHarmonics with the choice of products made by the caller.
bool LibrarySinCos(double x, double& s, double& c, bool fused) noexcept;
int LongitudeHarmonics(double lambda, double (&cm)[13], double (&sm)[13], bool fused) noexcept;

// The table the sine and cosine start from: sin(k/64) and cos(k/64) for k = 0..208.
DoubleDouble TableSin(int k) noexcept;
DoubleDouble TableCos(int k) noexcept;

// out = the double that an extended-precision library result within 4 of its units in the last
// place of the value y (known to within bound) rounds to; false when that is not certain.
bool RoundsLikeLibrary(DoubleDouble y, double bound, double& out) noexcept;

} // namespace trig_detail

} // namespace norvane
