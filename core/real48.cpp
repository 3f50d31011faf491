// real48.cpp - the 48-bit real: the storing that throws when the value is beyond the range.
#include "real48.h"

#include <stdexcept>

namespace norvane {

Real48 Store(long double v) {
    Real48 r{};
    if (!TryStore(v, r))
        throw std::overflow_error("Floating point overflow");
    return r;
}

} // namespace norvane
