// synthesis_kernel.h - the spherical-harmonic sums written once over a vector of lanes: the
// scalar and the AVX2 units each include it with their own operations.
#pragma once

// Everything here has internal linkage, so that each unit keeps its own copy compiled for its
// own instruction set. Ops gives V (a value of kWidth lanes) and Set, Load, Store, Add, Sub and
// Mul on it; each lane sees exactly the operations a lone double would, in the same order.
#include "synthesis_sums.h"

namespace norvane::fullmodel {
namespace {

template <class Ops> struct SynthesisKernel {
    using V = typename Ops::V;
    static constexpr int kWidth = Ops::kWidth;

    static V Set(double x) { return Ops::Set(x); }
    static V Add(V a, V b) { return Ops::Add(a, b); }
    static V Sub(V a, V b) { return Ops::Sub(a, b); }
    static V Mul(V a, V b) { return Ops::Mul(a, b); }

    // The sums of one set of coefficients over a column: sum g w, h w, (n+1) g w, (n+1) h w and
    // sqrt(n^2-m^2) g w(n-1), the same with h, where w(n) = (a/r)^(n+2) P(n,m) / sin^m theta.
    struct Sums {
        V Gc, Hc, Gr, Hr, Ge, He;
    };

    static Sums Zero() {
        const V z = Set(0.0);
        return {z, z, z, z, z, z};
    }

    static void Accumulate(Sums& s, const double* e, V w, V previous) {
        s.Gc = Add(s.Gc, Mul(Set(e[0]), w));
        s.Hc = Add(s.Hc, Mul(Set(e[1]), w));
        s.Gr = Add(s.Gr, Mul(Set(e[2]), w));
        s.Hr = Add(s.Hr, Mul(Set(e[3]), w));
        s.Ge = Add(s.Ge, Mul(Set(e[4]), previous));
        s.He = Add(s.He, Mul(Set(e[5]), previous));
    }

    // What the point or node sums take of a column: the radial pair, the southward pair
    // (t (n g w) - rho (sqrt(n^2-m^2) g w(n-1)), which is dP/dtheta's share over sin^(m-1)) and
    // the eastward pair (m times the plain sums), for the field [0, 6) and the rate [6, 12).
    struct Column {
        V Values[12];
    };

    static void Finish(const Sums& s, int m, V t, V rho, V* out) {
        out[0] = s.Gr;
        out[1] = s.Hr;
        out[2] = Sub(Mul(t, Sub(s.Gr, s.Gc)), Mul(rho, s.Ge));
        out[3] = Sub(Mul(t, Sub(s.Hr, s.Hc)), Mul(rho, s.He));
        const V order = Set(static_cast<double>(m));
        out[4] = Mul(order, s.Gc);
        out[5] = Mul(order, s.Hc);
    }

    // The running state of one column's recursion and sums.
    struct Recursion {
        V Previous, Earlier; // w(n-1), w(n-2)
        Sums Field, Rate;
        V ThetaZero, RateThetaZero;
    };

    // Degrees from..to of column m: the forward column recursion
    // w(n) = (alpha t rho) w(n-1) - (beta rho^2) w(n-2), each term into the field's sums, the
    // rate's with WithRate, and with ThetaZero (column 1) into the sums of dP(n,0)/dtheta.
    template <bool WithRate, bool ThetaZero>
    static void Degrees(const SynthesisView& v, int from, int to, const double*& f,
                        const double*& r, V tRho, V rho2, Recursion& s) {
        for (int n = from; n <= to; ++n) {
            const V w =
                Sub(Mul(Mul(Set(f[0]), tRho), s.Previous), Mul(Mul(Set(f[1]), rho2), s.Earlier));
            Accumulate(s.Field, f + 2, w, s.Previous);
            f += kFieldEntry;
            if constexpr (WithRate) {
                Accumulate(s.Rate, r, w, s.Previous);
                r += kRateEntry;
            }
            if constexpr (ThetaZero) {
                s.ThetaZero = Add(s.ThetaZero, Mul(Set(v.ThetaZero[n]), w));
                if constexpr (WithRate)
                    s.RateThetaZero = Add(s.RateThetaZero, Mul(Set(v.RateThetaZero[n]), w));
            }
            s.Earlier = s.Previous;
            s.Previous = w;
        }
    }

    template <bool ThetaZero>
    static void ColumnDegrees(const SynthesisView& v, int m, V tRho, V rho2, Recursion& s) {
        const int degree = v.Degree, rateDegree = v.RateDegree;
        const double* f = v.Field + v.FieldStart[m];
        const double* r = m <= rateDegree ? v.Rate + v.RateStart[m] : nullptr;
        // Degree m, from the diagonal: w(m-1) = 0, so the recursion's first step is the same.
        const V w = s.Previous;
        s.Previous = s.Earlier;
        Accumulate(s.Field, f + 2, w, s.Previous);
        f += kFieldEntry;
        if (m <= rateDegree) {
            Accumulate(s.Rate, r, w, s.Previous);
            r += kRateEntry;
        }
        if constexpr (ThetaZero) {
            s.ThetaZero = Add(s.ThetaZero, Mul(Set(v.ThetaZero[m]), w));
            if (m <= rateDegree)
                s.RateThetaZero = Add(s.RateThetaZero, Mul(Set(v.RateThetaZero[m]), w));
        }
        s.Earlier = s.Previous;
        s.Previous = w;
        const int rateTo = rateDegree < degree ? rateDegree : degree;
        Degrees<true, ThetaZero>(v, m + 1, rateTo, f, r, tRho, rho2, s);
        Degrees<false, ThetaZero>(v, (m > rateTo ? m : rateTo) + 1, degree, f, r, tRho, rho2, s);
    }

    // Column m at a point, from its diagonal term (a/r)^(m+2) P(m,m) / sin^m theta.
    static void ColumnAt(const SynthesisView& v, int m, V t, V rho, V tRho, V rho2, V rhoPower,
                         Column& column, V& thetaZero, V& rateThetaZero) {
        const V zero = Set(0.0);
        Recursion s{Mul(Set(v.Diagonal[m]), rhoPower), zero, Zero(), Zero(), zero, zero};
        if (m == 1)
            ColumnDegrees<true>(v, m, tRho, rho2, s);
        else
            ColumnDegrees<false>(v, m, tRho, rho2, s);
        Finish(s.Field, m, t, rho, column.Values);
        Finish(s.Rate, m, t, rho, column.Values + 6);
        if (m == 1) {
            thetaZero = s.ThetaZero;
            rateThetaZero = s.RateThetaZero;
        }
    }

    // The sums over m, from the highest order down (Horner's rule in sin theta, so that its
    // powers never underflow on their own): radial sum_m u^m (...), southward and eastward
    // sum_{m>=1} u^(m-1) (...), for the field and the rate.
    struct Horner {
        V R, T, P, RateR, RateT, RateP;
    };

    static Horner Start() {
        const V z = Set(0.0);
        return {z, z, z, z, z, z};
    }

    static void Fold(Horner& h, int m, int rateDegree, const V* c, V cosM, V sinM, V u) {
        h.R = Add(Mul(h.R, u), Add(Mul(c[0], cosM), Mul(c[1], sinM)));
        if (m >= 1) {
            h.T = Add(Mul(h.T, u), Add(Mul(c[2], cosM), Mul(c[3], sinM)));
            h.P = Add(Mul(h.P, u), Sub(Mul(c[4], sinM), Mul(c[5], cosM)));
        }
        if (m <= rateDegree) {
            h.RateR = Add(Mul(h.RateR, u), Add(Mul(c[6], cosM), Mul(c[7], sinM)));
            if (m >= 1) {
                h.RateT = Add(Mul(h.RateT, u), Add(Mul(c[8], cosM), Mul(c[9], sinM)));
                h.RateP = Add(Mul(h.RateP, u), Sub(Mul(c[10], sinM), Mul(c[11], cosM)));
            }
        }
    }

    // B_r, B_theta = -(southward sum) + u dP(n,0)/dtheta's sum, B_phi, unscaled, into lanes.
    static void Unfold(const Horner& h, V u, V thetaZero, V rateThetaZero, double* lanes) {
        const V unscale = Set(kSumUnscale);
        Ops::Store(lanes + 0 * kWidth, Mul(h.R, unscale));
        Ops::Store(lanes + 1 * kWidth, Mul(Sub(Mul(u, thetaZero), h.T), unscale));
        Ops::Store(lanes + 2 * kWidth, Mul(h.P, unscale));
        Ops::Store(lanes + 3 * kWidth, Mul(h.RateR, unscale));
        Ops::Store(lanes + 4 * kWidth, Mul(Sub(Mul(u, rateThetaZero), h.RateT), unscale));
        Ops::Store(lanes + 5 * kWidth, Mul(h.RateP, unscale));
    }

    static void StoreOutputs(const double* lanes, SumOutput* out, std::size_t first,
                             std::size_t count) {
        for (int lane = 0; lane < kWidth && first + static_cast<std::size_t>(lane) < count;
             ++lane) {
            SumOutput& o = out[first + static_cast<std::size_t>(lane)];
            o.Radial = lanes[0 * kWidth + lane];
            o.Theta = lanes[1 * kWidth + lane];
            o.Phi = lanes[2 * kWidth + lane];
            o.RadialRate = lanes[3 * kWidth + lane];
            o.ThetaRate = lanes[4 * kWidth + lane];
            o.PhiRate = lanes[5 * kWidth + lane];
        }
    }

    // cos m lambda and sin m lambda for m = 0..degree, by the angle-addition recurrence.
    static void Longitudes(int degree, V cosLon, V sinLon, V* cosM, V* sinM) {
        cosM[0] = Set(1.0);
        sinM[0] = Set(0.0);
        for (int m = 1; m <= degree; ++m) {
            cosM[m] = Sub(Mul(cosM[m - 1], cosLon), Mul(sinM[m - 1], sinLon));
            sinM[m] = Add(Mul(sinM[m - 1], cosLon), Mul(cosM[m - 1], sinLon));
        }
    }

    static std::size_t LaneOf(std::size_t first, int lane, std::size_t count) {
        const std::size_t i = first + static_cast<std::size_t>(lane);
        return i < count ? i : count - 1;
    }

    static void Points(const SynthesisView& v, const SumInput* in, SumOutput* out,
                       std::size_t count, double* scratch) {
        const int degree = v.Degree;
        const auto stride = static_cast<std::size_t>(degree) + 1;
        V* rhoPower = reinterpret_cast<V*>(scratch);
        V* cosM = rhoPower + stride;
        V* sinM = cosM + stride;
        alignas(32) double lanes[6 * kWidth];
        for (std::size_t first = 0; first < count; first += kWidth) {
            for (int lane = 0; lane < kWidth; ++lane) {
                const SumInput& p = in[LaneOf(first, lane, count)];
                lanes[0 * kWidth + lane] = p.T;
                lanes[1 * kWidth + lane] = p.U;
                lanes[2 * kWidth + lane] = p.Rho;
                lanes[3 * kWidth + lane] = p.CosLon;
                lanes[4 * kWidth + lane] = p.SinLon;
            }
            const V t = Ops::Load(lanes), u = Ops::Load(lanes + kWidth),
                    rho = Ops::Load(lanes + 2 * kWidth);
            const V tRho = Mul(t, rho), rho2 = Mul(rho, rho);
            rhoPower[0] = rho2;
            for (int m = 1; m <= degree; ++m)
                rhoPower[m] = Mul(rhoPower[m - 1], rho);
            Longitudes(degree, Ops::Load(lanes + 3 * kWidth), Ops::Load(lanes + 4 * kWidth), cosM,
                       sinM);
            Horner h = Start();
            V thetaZero = Set(0.0), rateThetaZero = thetaZero;
            Column column;
            for (int m = degree; m >= 0; --m) {
                ColumnAt(v, m, t, rho, tRho, rho2, rhoPower[m], column, thetaZero, rateThetaZero);
                Fold(h, m, v.RateDegree, column.Values, cosM[m], sinM[m], u);
            }
            Unfold(h, u, thetaZero, rateThetaZero, lanes);
            StoreOutputs(lanes, out, first, count);
        }
    }

    static void RowNodes(const SynthesisView& v, const double* columns, double sinTheta,
                         const double* cosLon, const double* sinLon, SumOutput* out,
                         std::size_t count, double* scratch) {
        const int degree = v.Degree;
        const auto stride = static_cast<std::size_t>(degree) + 1;
        V* cosM = reinterpret_cast<V*>(scratch);
        V* sinM = cosM + stride;
        const double* zeros = columns + 12 * stride;
        const V u = Set(sinTheta), thetaZero = Set(zeros[0]), rateThetaZero = Set(zeros[1]);
        alignas(32) double lanes[6 * kWidth];
        for (std::size_t first = 0; first < count; first += kWidth) {
            for (int lane = 0; lane < kWidth; ++lane) {
                const std::size_t i = LaneOf(first, lane, count);
                lanes[lane] = cosLon[i];
                lanes[kWidth + lane] = sinLon[i];
            }
            Longitudes(degree, Ops::Load(lanes), Ops::Load(lanes + kWidth), cosM, sinM);
            Horner h = Start();
            V c[12];
            for (int m = degree; m >= 0; --m) {
                const double* values = columns + 12 * static_cast<std::size_t>(m);
                for (int k = 0; k < 12; ++k)
                    c[k] = Set(values[k]);
                Fold(h, m, v.RateDegree, c, cosM[m], sinM[m], u);
            }
            Unfold(h, u, thetaZero, rateThetaZero, lanes);
            StoreOutputs(lanes, out, first, count);
        }
    }
};

} // namespace
} // namespace norvane::fullmodel
