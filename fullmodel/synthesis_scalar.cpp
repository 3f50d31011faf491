// synthesis_scalar.cpp - the spherical-harmonic sums in plain doubles, two points at a time.
#include "synthesis_kernel.h"

namespace norvane::fullmodel {
namespace {

// Two points side by side for the points and the nodes, two independent chains through each
// recursion; a lone double for a row's columns.
struct PairOps {
    struct V {
        double A, B;
    };
    static constexpr int kWidth = 2;
    static V Set(double x) { return {x, x}; }
    static V Load(const double* p) { return {p[0], p[1]}; }
    static void Store(double* p, V v) {
        p[0] = v.A;
        p[1] = v.B;
    }
    static V Add(V a, V b) { return {a.A + b.A, a.B + b.B}; }
    static V Sub(V a, V b) { return {a.A - b.A, a.B - b.B}; }
    static V Mul(V a, V b) { return {a.A * b.A, a.B * b.B}; }
};

struct ScalarOps {
    using V = double;
    static constexpr int kWidth = 1;
    static V Set(double x) { return x; }
    static V Load(const double* p) { return *p; }
    static void Store(double* p, V v) { *p = v; }
    static V Add(V a, V b) { return a + b; }
    static V Sub(V a, V b) { return a - b; }
    static V Mul(V a, V b) { return a * b; }
};

using Kernel = SynthesisKernel<ScalarOps>;
using PairKernel = SynthesisKernel<PairOps>;

} // namespace

void SumPointsScalar(const SynthesisView& view, const SumInput* in, SumOutput* out,
                     std::size_t count, double* scratch) {
    if (count == 1)
        Kernel::Points(view, in, out, count, scratch);
    else
        PairKernel::Points(view, in, out, count, scratch);
}

void SumRowNodesScalar(const SynthesisView& view, const double* columns, double u,
                       const double* cosLon, const double* sinLon, SumOutput* out,
                       std::size_t count, double* scratch) {
    if (count == 1)
        Kernel::RowNodes(view, columns, u, cosLon, sinLon, out, count, scratch);
    else
        PairKernel::RowNodes(view, columns, u, cosLon, sinLon, out, count, scratch);
}

void SumRowColumns(const SynthesisView& view, double t, double rho, double* columns,
                   double* scratch) {
    const int degree = view.Degree;
    double* rhoPower = scratch;
    rhoPower[0] = rho * rho;
    for (int m = 1; m <= degree; ++m)
        rhoPower[m] = rhoPower[m - 1] * rho;
    const double tRho = t * rho, rho2 = rho * rho;
    double thetaZero = 0.0, rateThetaZero = 0.0;
    Kernel::Column column;
    for (int m = degree; m >= 0; --m) {
        Kernel::ColumnAt(view, m, t, rho, tRho, rho2, rhoPower[m], column, thetaZero,
                         rateThetaZero);
        for (int k = 0; k < 12; ++k)
            columns[12 * m + k] = column.Values[k];
    }
    columns[12 * (degree + 1)] = thetaZero;
    columns[12 * (degree + 1) + 1] = rateThetaZero;
}

} // namespace norvane::fullmodel
