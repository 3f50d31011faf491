// real48.h - the 48-bit real: exact widening to long double and rounded storing.
#pragma once

#include "zelkor.h"

namespace norvane {

// Widens a Real48 exactly (an exponent byte of 0 reads as zero).
long double Widen(const Real48& r) noexcept;

// Stores v as a Real48: the 64-bit fraction rounds to 39 bits, to nearest with halves away from
// zero; magnitudes below 2^-128 store as zero. Returns false (and leaves out unchanged) when the
// magnitude is beyond the Real48 range or v is not finite.
bool TryStore(long double v, Real48& out) noexcept;

// As TryStore, but throws std::overflow_error("Floating point overflow") when v cannot be stored.
Real48 Store(long double v);

} // namespace norvane
