// degree_one.cpp - an official file's degree-1 coefficients at a time.
#include "degree_one.h"

#include "harmonic_set.h"

namespace norvane::fullmodel {

DegreeOne DegreeOneAt(const FieldModel& model, double year) {
    const auto& segments = model.Segments;
    std::size_t i = 0;
    while (i + 1 < segments.size() && segments[i + 1].Start <= year)
        ++i;
    const ModelSegment& s = segments[i];
    const double t = year - s.Start;
    const auto at = [&](bool g, int m) {
        const double field = g ? G(s.Field, 1, m) : H(s.Field, 1, m);
        const double rate = s.Rate.Degree < 1 ? 0 : g ? G(s.Rate, 1, m) : H(s.Rate, 1, m);
        return field + t * rate;
    };
    return {at(true, 0), at(true, 1), at(false, 1)};
}

} // namespace norvane::fullmodel
