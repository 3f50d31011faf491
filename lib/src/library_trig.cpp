// library_trig.cpp - sines and cosines rounded to double exactly as the extended-precision sinl
// and cosl results round, computed in double-double arithmetic with a proven error bound.
//
// Why this is exact. The evaluation has always stored (double)sinl(x) and (double)cosl(x), the
// extended result rounded to nearest double. Here y approximates sin(x) with |y - sin x| <= B
// (B argued below), and the library's result v is within E = 4 units in its 64-bit last place of
// sin x (glibc lists known errors of a unit or two in the last place for its x86-64 sinl and cosl;
// a run of 2 * 10^6 arguments against quadruple precision measured at most 1.48; 4 is the margin).
// So |v - y| <= B + E. When the distance from y to the nearest rounding boundary of the doubles (a
// midpoint between two neighbouring doubles) exceeds B + E, v lies strictly between the same two
// boundaries as y, and (double)v is the double nearest y, which is y.Hi. When it does not, the
// value is taken from sincosl itself. E is taken as 2^-61 * |y.Hi| (4 units of 2^-63 * |v|, with
// v at most a hair above |y.Hi|), so each check fails with a probability of about 2^-8.
//
// The bound B. Let u = 2^-53.
//  - The table holds sin(k/64), cos(k/64) computed at compile time by their Taylor series in
//    double-double; its error is below 2^-94 (the tests check every entry against quadruple
//    precision).
//  - x = k/64 + r, k = nearest integer to 64x, and r is exact (k/64 is a multiple of the unit in
//    the last place of x and |r| <= 1/128 < |x| when k != 0), so |r| <= 2^-7.
//  - sin r = r + c3 with c3 = r * r2 * p, r2 the double nearest r * r (exact as r2 + r2lo), and p
//    the series -1/6 + r2/120 - r2^2/5040 + r2^3/362880 in double. c3 has a relative error below
//    4.1u from its roundings (the constant 1/6, the last step of p, two products), the dropped
//    r * r2lo / 6 adds below u * |r|^3 / 6, the first dropped term r^11/11! is below 2^-100, so
//    |sin r - (r + c3)| <= u * |r|^3 (below 2^-74).
//  - cos r = (1 - r2/2) + (-r2lo/2 + q), q = r2^2 * (1/24 - r2/720 + r2^2/40320) in double: q's
//    roundings and the dropped r2lo in r^4 give below u * r^4 / 3, everything else is below
//    2^-100, so |cos r - ...| <= u * r^4 + 2^-100 (below 2^-81).
//  - sin x = sin(k/64) cos r + cos(k/64) sin r, cos x alike: two products (relative error 7u^2)
//    and a sum (3u^2) add below 2^-101; in all, below 2^-73.9 when k != 0. The bound used is
//    2^-72; for k = 0 it is 2 * u * |r|^3 and 2 * u * r^4 + 2^-99.
//  - The harmonics: z_2 = z_1 z_1 and z_m = z_(m-2) z_2 as complex numbers (cm + i sm). With
//    |z_1 - e^{i lambda}| <= sqrt(2) * b1 (b1 the larger of the two seed bounds) and each
//    double-double complex product adding below 2^-100, the error of z_m is at most
//    m * (sqrt(2) b1 + 2^-100) to first order along either chain (|z_1| = 1 + O(b1)); the bound
//    used for each component is m * (1.5 b1 + 2^-99).
// The measured worst errors (tests/lib/library_trig_test.cpp) stay far below these bounds.
#include "library_trig.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace norvane {

namespace trig_detail {
namespace {

// The error-free steps need every double operation rounded to double, not kept wider.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic evaluated in double precision");

constexpr int kTableSize = 209;

struct SinCosEntry {
    DoubleDouble Sin, Cos;
};

// sin(k/64), cos(k/64) by their Taylor series in double-double; x^2 = k^2/4096 is exact.
constexpr SinCosEntry TableEntry(int k) {
    const double x = k / 64.0;
    const DoubleDouble x2{x * x, 0.0};
    DoubleDouble s{x, 0.0}, c{1.0, 0.0};
    DoubleDouble sTerm{x, 0.0}, cTerm{1.0, 0.0};
    for (int j = 1; j < 40; ++j) {
        sTerm = Negate(Divide(Multiply(sTerm, x2), (2.0 * j) * (2.0 * j + 1)));
        cTerm = Negate(Divide(Multiply(cTerm, x2), (2.0 * j - 1) * (2.0 * j)));
        s = Add(s, sTerm);
        c = Add(c, cTerm);
    }
    return {s, c};
}

constexpr std::array<SinCosEntry, kTableSize> MakeTable() {
    std::array<SinCosEntry, kTableSize> t{};
    for (int k = 0; k < kTableSize; ++k)
        t[k] = TableEntry(k);
    return t;
}

constexpr std::array<SinCosEntry, kTableSize> kTable = MakeTable();

constexpr double kU = 0x1p-53;
constexpr double kSeedBound = 0x1p-72;

// RoundsLikeLibrary, inlined into the evaluation.
[[gnu::always_inline]] inline bool Settles(DoubleDouble y, double bound, double& out) noexcept {

    const std::uint64_t bits = std::bit_cast<std::uint64_t>(y.Hi);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    // Far below any value the field needs, and not finite: leave those to the library.
    if (exponent < 64 || exponent == 0x7FF)
        return false;
    const double ulp = std::bit_cast<double>(static_cast<std::uint64_t>(exponent - 52) << 52);
    const bool towardZero = y.Lo == 0.0 || std::signbit(y.Lo) != std::signbit(y.Hi);
    const bool powerOfTwo = (bits & ((std::uint64_t{1} << 52) - 1)) == 0;
    // Distance from y to the rounding boundary on its side of y.Hi (exact: Sterbenz, or far
    // larger than the threshold).
    const double half = towardZero && powerOfTwo ? 0.25 * ulp : 0.5 * ulp;
    const double distance = half - std::fabs(y.Lo);
    const double threshold = std::fabs(y.Hi) * (0x1p-61 * (1 + 0x1p-40)) + bound;
    if (!(distance > threshold))
        return false;
    out = y.Hi;
    return true;
}

// The steps of the evaluation, in two builds: with the processor's fused multiply-add for the
// exact products where it has one, else with Dekker's splitting. Both products are exact, so
// both builds give the same values to the last bit.
template <bool kFused>
[[gnu::always_inline]] inline DoubleDouble Product(double a, double b) noexcept {
    if constexpr (kFused) {
        const double p = a * b;
        return {p, __builtin_fma(a, b, -p)};
    } else {
        return TwoProduct(a, b);
    }
}

template <bool kFused>
[[gnu::always_inline]] inline DoubleDouble Times(DoubleDouble a, DoubleDouble b) noexcept {
    DoubleDouble p = Product<kFused>(a.Hi, b.Hi);
    p.Lo += a.Hi * b.Lo + a.Lo * b.Hi;
    return FastTwoSum(p.Hi, p.Lo);
}

// a + b with an absolute error below 2u^2 * (|a| + |b|); no bound on the relative error when
// the two cancel, which the absolute bounds here do not need.
[[gnu::always_inline]] inline DoubleDouble Plus(DoubleDouble a, DoubleDouble b) noexcept {
    DoubleDouble s = TwoSum(a.Hi, b.Hi);
    s.Lo += a.Lo + b.Lo;
    return FastTwoSum(s.Hi, s.Lo);
}

// cos + i sin of an angle.
struct Turn {
    DoubleDouble Cos, Sin;
};

// The product of two turns: the angles add. For operands of modulus near 1 each component's
// error is below 2 * 7u^2 (two products) + 4u^2 (the sum) < 2^-101.
template <bool kFused>
[[gnu::always_inline]] inline Turn Compose(const Turn& a, const Turn& b) noexcept {
    return {Plus(Times<kFused>(a.Cos, b.Cos), Negate(Times<kFused>(a.Sin, b.Sin))),
            Plus(Times<kFused>(a.Sin, b.Cos), Times<kFused>(a.Cos, b.Sin))};
}

template <bool kFused>
[[gnu::always_inline]] inline bool SinCosOf(double x, DoubleDouble& s, DoubleDouble& c,
                                            double& sBound, double& cBound) noexcept {
    if (!(std::fabs(x) <= kTableLimit))
        return false;
    const double k = std::nearbyint(x * 64.0);
    const double r = x - k / 64.0;
    const DoubleDouble r2 = Product<kFused>(r, r);
    const double p = ((r2.Hi * (1.0 / 362880) - 1.0 / 5040) * r2.Hi + 1.0 / 120) * r2.Hi - 1.0 / 6;
    const DoubleDouble sinR = FastTwoSum(r, (r * r2.Hi) * p);
    const double q = (r2.Hi * r2.Hi) * ((r2.Hi * (1.0 / 40320) - 1.0 / 720) * r2.Hi + 1.0 / 24);
    DoubleDouble cosR = FastTwoSum(1.0, -0.5 * r2.Hi);
    cosR = FastTwoSum(cosR.Hi, cosR.Lo + (q - 0.5 * r2.Lo));
    if (k == 0) {
        s = sinR;
        c = cosR;
        sBound = 2 * kU * (std::fabs(r) * r2.Hi);
        cBound = 2 * kU * (r2.Hi * r2.Hi) + 0x1p-99;
        return true;
    }
    const int index = static_cast<int>(std::fabs(k));
    DoubleDouble sinK = kTable[index].Sin;
    const DoubleDouble cosK = kTable[index].Cos;
    if (k < 0)
        sinK = Negate(sinK);
    s = Add(Times<kFused>(sinK, cosR), Times<kFused>(cosK, sinR));
    c = Add(Times<kFused>(cosK, cosR), Negate(Times<kFused>(sinK, sinR)));
    sBound = cBound = kSeedBound;
    return true;
}

template <bool kFused>
[[gnu::always_inline]] inline bool LibrarySinCosOf(double x, double& s, double& c) noexcept {
    DoubleDouble sd, cd;
    double sBound, cBound;
    if (SinCosOf<kFused>(x, sd, cd, sBound, cBound) && Settles(sd, sBound, s) &&
        Settles(cd, cBound, c))
        return false;
    const long double xl = x;
    s = std::sin(xl);
    c = std::cos(xl);
    return true;
}

// z_1 from the table, z_2 = z_1 z_1, then z_m = z_(m-2) z_2: two chains that advance side by
// side. Either way the error of z_m is at most m * (sqrt(2) b1 + 2^-100) to first order.
template <bool kFused>
[[gnu::always_inline]] inline int HarmonicsOf(double lambda, double (&cm)[13],
                                              double (&sm)[13]) noexcept {
    // sin(0 * lambda) is a zero with the sign of lambda, as sinl gives it.
    sm[0] = std::signbit(lambda) ? -0.0 : 0.0;
    cm[0] = 1.0;
    Turn z[13];
    double sBound, cBound;
    if (!SinCosOf<kFused>(lambda, z[1].Sin, z[1].Cos, sBound, cBound)) {
        for (int m = 1; m <= 12; ++m) {
            const long double mLambda = m * static_cast<long double>(lambda);
            sm[m] = std::sin(mLambda);
            cm[m] = std::cos(mLambda);
        }
        return 12;
    }
    z[2] = Compose<kFused>(z[1], z[1]);
    for (int m = 3; m <= 12; ++m)
        z[m] = Compose<kFused>(z[m - 2], z[2]);
    const double perStep = 1.5 * (sBound > cBound ? sBound : cBound) + 0x1p-99;
    int fallbacks = 0;
    for (int m = 1; m <= 12; ++m) {
        const double bound = m * perStep;
        if (!Settles(z[m].Sin, bound, sm[m]) || !Settles(z[m].Cos, bound, cm[m])) {
            const long double mLambda = m * static_cast<long double>(lambda);
            sm[m] = std::sin(mLambda);
            cm[m] = std::cos(mLambda);
            ++fallbacks;
        }
    }
    return fallbacks;
}

[[gnu::target("fma")]] bool SinCosFused(double x, DoubleDouble& s, DoubleDouble& c, double& sBound,
                                        double& cBound) noexcept {
    return SinCosOf<true>(x, s, c, sBound, cBound);
}
[[gnu::target("fma")]] bool LibrarySinCosFused(double x, double& s, double& c) noexcept {
    return LibrarySinCosOf<true>(x, s, c);
}
[[gnu::target("fma")]] int HarmonicsFused(double lambda, double (&cm)[13],
                                          double (&sm)[13]) noexcept {
    return HarmonicsOf<true>(lambda, cm, sm);
}

const bool kFusedAvailable = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma") != 0;
}();

} // namespace

DoubleDouble TableSin(int k) noexcept {
    return kTable[k].Sin;
}
DoubleDouble TableCos(int k) noexcept {
    return kTable[k].Cos;
}

bool FusedMultiplyAddAvailable() noexcept {
    return kFusedAvailable;
}

bool SinCos(double x, DoubleDouble& s, DoubleDouble& c, double& sBound, double& cBound,
            bool fused) noexcept {
    return fused ? SinCosFused(x, s, c, sBound, cBound) : SinCosOf<false>(x, s, c, sBound, cBound);
}

bool LibrarySinCos(double x, double& s, double& c, bool fused) noexcept {
    return fused ? LibrarySinCosFused(x, s, c) : LibrarySinCosOf<false>(x, s, c);
}

int LongitudeHarmonics(double lambda, double (&cm)[13], double (&sm)[13], bool fused) noexcept {
    return fused ? HarmonicsFused(lambda, cm, sm) : HarmonicsOf<false>(lambda, cm, sm);
}

bool RoundsLikeLibrary(DoubleDouble y, double bound, double& out) noexcept {
    return Settles(y, bound, out);
}

} // namespace trig_detail

bool LibrarySinCos(double x, double& s, double& c) noexcept {
    return trig_detail::LibrarySinCos(x, s, c, trig_detail::kFusedAvailable);
}

int LongitudeHarmonics(double lambda, double (&cm)[13], double (&sm)[13]) noexcept {
    return trig_detail::LongitudeHarmonics(lambda, cm, sm, trig_detail::kFusedAvailable);
}

} // namespace norvane
