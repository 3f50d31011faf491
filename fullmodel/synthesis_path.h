// synthesis_path.h - the sums' instruction path, chosen at run time, and the calls through it.
#pragma once

#include "synthesis_sums.h"

#include <cstddef>
#include <vector>

namespace norvane::fullmodel {

// Avx2 where the processor has AVX2 and the unit was built (x86-64), else Scalar. Both give the
// same bits; NORVANE_SIMD=scalar in the environment forces Scalar, for tests and for anyone who
// wants to check that.
enum class SynthesisPath { Scalar, Avx2 };

bool Avx2Available();
SynthesisPath ChosenPath();
// The path itself, or Scalar where it is Avx2 and the processor cannot run it.
SynthesisPath UsablePath(SynthesisPath path);
const char* PathName(SynthesisPath path);

// A row's column values: RowColumnCount(degree) doubles.
inline std::size_t RowColumnCount(int degree) {
    return 12 * (static_cast<std::size_t>(degree) + 1) + 2;
}

// The sums at count points, or at count nodes of a row, on this thread's scratch.
void SumPoints(SynthesisPath path, const SynthesisView& view, const SumInput* in, SumOutput* out,
               std::size_t count);
void SumRowNodes(SynthesisPath path, const SynthesisView& view, const double* columns, double u,
                 const double* cosLon, const double* sinLon, SumOutput* out, std::size_t count);
std::vector<double> RowColumns(const SynthesisView& view, double t, double rho);

} // namespace norvane::fullmodel
