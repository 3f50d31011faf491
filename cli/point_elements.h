// point_elements.h - the field elements of one requested point: its record and a second call.
#pragma once

#include "elements_call.h"
#include "field_call.h"

namespace norvane::calc {

// From the record of the call with args, the second call a year on with the same arguments, read
// by the regional settings (the library's own); the failed status when either call failed. With
// a state, the second call runs on it (see CallField).
ElementsOutcome PointElements(const TFieldResult& first, const CallArgs& args,
                              const RegionalSettings& settings, int currentYear,
                              ModelCallState* state = nullptr);

} // namespace norvane::calc
