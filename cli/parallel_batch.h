// parallel_batch.h - the --batch run on several threads, with the output of the run on one.
#pragma once

#include "batch.h"
#include "batch_input.h"

#include <cstdio>

namespace norvane::calc {

// What RunBatch writes and returns, byte for byte, with the lines worked on by jobs threads that
// each run the calls on a state of their own. Lines go out in input order; at most a few chunks
// of lines per thread are held at a time, however long the input. Like RunBatch, it stops at the
// first write that fails, dropping the lines already worked on.
long long RunBatchParallel(std::FILE* in, std::FILE* out, const BatchSettings& settings, int jobs);
// The same from lines of which some may have been read already (ReadInputColumns).
long long RunBatchParallel(BatchInput& input, std::FILE* out, const BatchSettings& settings,
                           int jobs);

} // namespace norvane::calc
