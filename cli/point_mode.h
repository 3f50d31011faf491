// point_mode.h - the run for one point: its record as captioned values, elements or JSON.
#pragma once

#include "request.h"

namespace norvane::calc {

// Calls the library for the request's point and prints the result on standard output. Returns
// the exit status, with a message on standard error when it is not 0.
int RunPoint(const Request& request);

} // namespace norvane::calc
