// series_mode.h - the --series run: one point's field elements through time.
#pragma once

#include "request.h"

namespace norvane::calc {

// Writes on standard output, for each year from request.FromYear to request.ToYear by
// request.YearStep, the line of --batch --elements for the request's point with the ISO date
// first and the model file last (or with --json one object per line with "date" and "model"
// members). A full model's record has no geocentric components: B_r, BTheta and B_Phi are left
// empty (null). Exit status: 0 done, 1 the model failed at some years (their lines carry the
// status), 2 a wrong value, 3 standard output could not be written.
int RunSeries(const Request& request);

} // namespace norvane::calc
