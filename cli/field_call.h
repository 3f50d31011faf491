// field_call.h - the values of a record's Real48 fields as numbers.
#pragma once

#include "call_args.h"
#include "zelkor.h"

namespace norvane::calc {

using norvane::CallArgs;

// The value of a Real48 result field.
long double ValueOf(const Real48& r) noexcept;

} // namespace norvane::calc
