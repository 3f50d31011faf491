// point_mode.h - the run for one point, on any model: its values, elements or JSON.
#pragma once

#include "height_input.h"
#include "request.h"

namespace norvane::calc {

// Evaluates the request's model at its point, with its heights taken by heights, and prints the
// result on standard output. Returns the exit status, with a message on standard error when it
// is not 0.
int RunPoint(const Request& request, const HeightInputs& heights);

} // namespace norvane::calc
