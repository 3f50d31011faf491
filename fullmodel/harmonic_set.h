// harmonic_set.h - one set of Schmidt semi-normalised Gauss coefficients in GeographicLib's layout.
#pragma once

#include <vector>

namespace norvane::fullmodel {

// g(n,m) and h(n,m) for 0 <= m <= n <= Degree, laid out as GeographicLib's SphericalEngine reads
// them: C column by column (order m outer, degree n = m..Degree inner), S the same without its
// m = 0 column. g(0,0) is 0: the field has no monopole.
struct HarmonicSet {
    int Degree = 0;
    std::vector<double> C;
    std::vector<double> S;
};

// A set of the given degree with every coefficient 0.
HarmonicSet ZeroSet(int degree);

// Where g(n,m) lies in C and h(n,m) (m >= 1) in S, for a set of the given degree.
inline int CIndex(int degree, int n, int m) {
    return m * degree - m * (m - 1) / 2 + n;
}
inline int SIndex(int degree, int n, int m) {
    return CIndex(degree, n, m) - (degree + 1);
}

double G(const HarmonicSet& set, int n, int m);
double H(const HarmonicSet& set, int n, int m); // 0 for m = 0
void SetGH(HarmonicSet& set, int n, int m, double g, double h);

// The highest degree with a coefficient other than 0 (0 when all are 0).
int UsedDegree(const HarmonicSet& set);

// The same coefficients up to a lower (or equal) degree.
HarmonicSet Truncated(const HarmonicSet& set, int degree);

// (b - a) / years, coefficient by coefficient; both of the same degree.
HarmonicSet RateBetween(const HarmonicSet& a, const HarmonicSet& b, double years);

} // namespace norvane::fullmodel
