// synthesis_avx2.cpp - the spherical-harmonic sums four points at a time in AVX2 vectors.
// Compiled with -mavx2 and -ffp-contract=off: additions and multiplications only, never fused,
// so each lane gives the scalar unit's bits. Called only where the processor has AVX2.
#include "synthesis_kernel.h"

#include <immintrin.h>

namespace norvane::fullmodel {
namespace {

// Two vectors side by side: eight points, two independent chains through each recursion, so
// that the additions and multiplications overlap instead of waiting on one another.
struct Avx2Ops {
    struct V {
        __m256d A, B;
    };
    static constexpr int kWidth = 8;
    static V Set(double x) {
        const __m256d v = _mm256_set1_pd(x);
        return {v, v};
    }
    static V Load(const double* p) { return {_mm256_load_pd(p), _mm256_load_pd(p + 4)}; }
    static void Store(double* p, V v) {
        _mm256_store_pd(p, v.A);
        _mm256_store_pd(p + 4, v.B);
    }
    static V Add(V a, V b) { return {_mm256_add_pd(a.A, b.A), _mm256_add_pd(a.B, b.B)}; }
    static V Sub(V a, V b) { return {_mm256_sub_pd(a.A, b.A), _mm256_sub_pd(a.B, b.B)}; }
    static V Mul(V a, V b) { return {_mm256_mul_pd(a.A, b.A), _mm256_mul_pd(a.B, b.B)}; }
};

using Kernel = SynthesisKernel<Avx2Ops>;

} // namespace

void SumPointsAvx2(const SynthesisView& view, const SumInput* in, SumOutput* out, std::size_t count,
                   double* scratch) {
    Kernel::Points(view, in, out, count, scratch);
}

void SumRowNodesAvx2(const SynthesisView& view, const double* columns, double u,
                     const double* cosLon, const double* sinLon, SumOutput* out, std::size_t count,
                     double* scratch) {
    Kernel::RowNodes(view, columns, u, cosLon, sinLon, out, count, scratch);
}

} // namespace norvane::fullmodel
