// field_call.cpp - the values of a record's Real48 fields as numbers.
#include "field_call.h"

#include "real48.h"

namespace norvane::calc {

long double ValueOf(const Real48& r) noexcept {
    return Widen(r);
}

} // namespace norvane::calc
