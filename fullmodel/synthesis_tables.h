// synthesis_tables.h - one segment's coefficients laid out for the forward column recursion.
#pragma once

#include "field_model.h"
#include "synthesis_sums.h"

#include <cstddef>
#include <vector>

namespace norvane::fullmodel {

// The arrays a SynthesisView points into (its layout is described there), made once per segment.
// Degree is the highest degree with a field or rate coefficient other than 0, RateDegree the
// highest with a rate other than 0: the sums stop there, since further zeros add nothing.
struct SynthesisTables {
    int Degree = 0, RateDegree = 0;
    std::vector<double> Diagonal, Field, Rate, ThetaZero, RateThetaZero;
    std::vector<std::size_t> FieldStart, RateStart;

    SynthesisView View() const;
};

SynthesisTables MakeSynthesisTables(const ModelSegment& segment);

} // namespace norvane::fullmodel
