// batch_mode.h - the --batch run from standard input to standard output, on one or more threads.
#pragma once

#include "request.h"

namespace norvane::calc {

// Answers every line of standard input on standard output (RunBatch, or RunBatchParallel with
// more than one job when the input is not a terminal). Returns the exit status: 1 when any line
// failed, 3 when standard input or output failed, with a message on standard error.
int RunBatchMode(const Request& request);

} // namespace norvane::calc
