// field_call.h - one call of ZELKORC with the arguments built from texts and numbers.
#pragma once

#include "model_call_state.h"
#include "zelkor.h"

#include <optional>
#include <string>

namespace norvane::calc {

// The values of one call, as the library receives them.
struct FieldRequest {
    std::string DateText;  // at most 10 characters
    long double Latitude;  // degrees, north positive; a Real48 value
    long double Longitude; // degrees, east positive; a Real48 value
    long double Elevation; // kilometres; a Real48 value
    std::string ModelPath; // at most 255 characters
};

// Builds the fixed-size arguments and calls ZELKORC once, or with a state runs the same call on
// that state (a thread's own, for the same record without ZELKORC's lock). Nothing when an
// argument does not fit its buffer (date over 10 or path over 255 characters, or a value beyond
// the Real48 range).
std::optional<TFieldResult> CallField(const FieldRequest& request, ModelCallState* state = nullptr);

// The value of a Real48 result field.
long double ValueOf(const Real48& r) noexcept;

} // namespace norvane::calc
