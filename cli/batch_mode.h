// batch_mode.h - the --batch run from standard input to standard output, on one or more threads.
#pragma once

#include "height_input.h"
#include "request.h"

namespace norvane::calc {

// Answers every line of standard input on standard output with the request's model and heights
// (RunBatch, or RunBatchParallel with more than one job when the input is not a terminal).
// Returns the exit status: 1 when any line failed or the model file does not read, 3 when
// standard input or output failed, with a message on standard error.
int RunBatchMode(const Request& request, const HeightInputs& heights);

} // namespace norvane::calc
