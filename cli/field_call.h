// field_call.h - one call of ZELKORC with the arguments built from texts and numbers.
#pragma once

#include "call_args.h"
#include "model_call_state.h"
#include "zelkor.h"

namespace norvane::calc {

using norvane::CallArgs;

// Calls ZELKORC once with args, or with a state runs the same call on that state (a thread's
// own, for the same record without ZELKORC's lock). The command line makes its arguments with
// FittedCallArgs: a text too long for its argument is refused, never cut.
TFieldResult CallField(const CallArgs& args, ModelCallState* state = nullptr);

// The value of a Real48 result field.
long double ValueOf(const Real48& r) noexcept;

} // namespace norvane::calc
