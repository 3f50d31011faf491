// harmonic_set.cpp - one set of Schmidt semi-normalised Gauss coefficients in GeographicLib's
// layout.
#include "harmonic_set.h"

#include <cstddef>

namespace norvane::fullmodel {

HarmonicSet ZeroSet(int degree) {
    HarmonicSet set;
    set.Degree = degree;
    const auto n = static_cast<std::size_t>(degree);
    set.C.assign((n + 1) * (n + 2) / 2, 0.0);
    set.S.assign(n * (n + 1) / 2, 0.0);
    return set;
}

double G(const HarmonicSet& set, int n, int m) {
    return set.C[static_cast<std::size_t>(CIndex(set.Degree, n, m))];
}

double H(const HarmonicSet& set, int n, int m) {
    return m == 0 ? 0.0 : set.S[static_cast<std::size_t>(SIndex(set.Degree, n, m))];
}

void SetGH(HarmonicSet& set, int n, int m, double g, double h) {
    set.C[static_cast<std::size_t>(CIndex(set.Degree, n, m))] = g;
    if (m > 0)
        set.S[static_cast<std::size_t>(SIndex(set.Degree, n, m))] = h;
}

int UsedDegree(const HarmonicSet& set) {
    for (int n = set.Degree; n > 0; --n)
        for (int m = 0; m <= n; ++m)
            if (G(set, n, m) != 0.0 || H(set, n, m) != 0.0)
                return n;
    return 0;
}

HarmonicSet Truncated(const HarmonicSet& set, int degree) {
    HarmonicSet out = ZeroSet(degree);
    for (int n = 1; n <= degree; ++n)
        for (int m = 0; m <= n; ++m)
            SetGH(out, n, m, G(set, n, m), H(set, n, m));
    return out;
}

HarmonicSet RateBetween(const HarmonicSet& a, const HarmonicSet& b, double years) {
    HarmonicSet out = ZeroSet(a.Degree);
    for (std::size_t i = 0; i < out.C.size(); ++i)
        out.C[i] = (b.C[i] - a.C[i]) / years;
    for (std::size_t i = 0; i < out.S.size(); ++i)
        out.S[i] = (b.S[i] - a.S[i]) / years;
    return out;
}

} // namespace norvane::fullmodel
