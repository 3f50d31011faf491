// synthesis_tables.cpp - one segment's coefficients laid out for the forward column recursion.
#include "synthesis_tables.h"

#include <algorithm>
#include <cmath>

namespace norvane::fullmodel {
namespace {

double GOf(const HarmonicSet& set, int n, int m) {
    return n <= set.Degree ? G(set, n, m) : 0.0;
}

double HOf(const HarmonicSet& set, int n, int m) {
    return n <= set.Degree ? H(set, n, m) : 0.0;
}

// g, h, (n+1) g, (n+1) h, sqrt(n^2-m^2) g, sqrt(n^2-m^2) h.
void PushCoefficients(std::vector<double>& out, const HarmonicSet& set, int n, int m) {
    const double g = GOf(set, n, m), h = HOf(set, n, m);
    const double next = n + 1.0, e = std::sqrt(double(n) * n - double(m) * m);
    out.insert(out.end(), {g, h, next * g, next * h, e * g, e * h});
}

} // namespace

SynthesisView SynthesisTables::View() const {
    return {Degree,      RateDegree,       Diagonal.data(),  Field.data(),        FieldStart.data(),
            Rate.data(), RateStart.data(), ThetaZero.data(), RateThetaZero.data()};
}

SynthesisTables MakeSynthesisTables(const ModelSegment& segment) {
    SynthesisTables t;
    t.RateDegree = UsedDegree(segment.Rate);
    t.Degree = std::max(UsedDegree(segment.Field), t.RateDegree);
    const int degree = t.Degree;
    // Every table at its final size at once (WMMHR2025's field is 0.6 MB): no copies as it grows.
    const auto columns = static_cast<std::size_t>(degree + 1);
    const auto rateColumns = static_cast<std::size_t>(t.RateDegree + 1);
    t.Diagonal.reserve(columns);
    t.FieldStart.reserve(columns);
    t.RateStart.reserve(columns);
    t.ThetaZero.reserve(columns);
    t.RateThetaZero.reserve(columns);
    t.Field.reserve(8 * columns * (columns + 1) / 2);
    t.Rate.reserve(6 * rateColumns * (rateColumns + 1) / 2);
    // P(m,m) / sin^m theta, Schmidt semi-normalised: 1, 1, then sqrt((2m-1)/(2m)) each step.
    double diagonal = 1.0;
    for (int m = 0; m <= degree; ++m) {
        if (m >= 2)
            diagonal *= std::sqrt((2.0 * m - 1.0) / (2.0 * m));
        t.Diagonal.push_back(diagonal * kSumScale);
    }
    for (int m = 0; m <= degree; ++m) {
        t.FieldStart.push_back(t.Field.size());
        for (int n = m; n <= degree; ++n) {
            double alpha = 0, beta = 0;
            if (n > m) {
                const double d = std::sqrt(double(n) * n - double(m) * m);
                alpha = (2.0 * n - 1.0) / d;
                beta = std::sqrt(double(n - 1) * (n - 1) - double(m) * m) / d;
            }
            t.Field.push_back(alpha);
            t.Field.push_back(beta);
            PushCoefficients(t.Field, segment.Field, n, m);
        }
        t.RateStart.push_back(t.Rate.size());
        if (m <= t.RateDegree)
            for (int n = m; n <= t.RateDegree; ++n)
                PushCoefficients(t.Rate, segment.Rate, n, m);
    }
    for (int n = 0; n <= degree; ++n) {
        const double k = std::sqrt(double(n) * (n + 1) / 2.0);
        t.ThetaZero.push_back(k * GOf(segment.Field, n, 0));
        t.RateThetaZero.push_back(n <= t.RateDegree ? k * GOf(segment.Rate, n, 0) : 0.0);
    }
    return t;
}

} // namespace norvane::fullmodel
