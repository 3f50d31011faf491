// batch_mode.cpp - the --batch run from standard input to standard output, on one or more
// threads.
#include "batch_mode.h"

#include "batch.h"
#include "date_arg.h"
#include "exit_status.h"
#include "parallel_batch.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace norvane::calc {

int RunBatchMode(const Request& r) {
    const RegionalSettings& settings = r.Settings;
    const BatchSettings batch{
        r.ModelPath, OrderOf(settings.ShortDateFormat), settings.DateSeparator,
        r.Precise,   isatty(STDIN_FILENO) != 0,         r.Elements,
        r.Json,      settings.ShortDateFormat,          CurrentYear()};
    // Lines typed at a terminal are answered one by one, as they come.
    errno = 0;
    const long long failures = r.Jobs > 1 && !batch.FlushEachLine
                                   ? RunBatchParallel(stdin, stdout, batch, r.Jobs)
                                   : RunBatch(stdin, stdout, batch);
    const int batchError = errno;
    if (std::ferror(stdout))
        return InputOutputFailure("writing the results", batchError);
    if (std::ferror(stdin))
        return InputOutputFailure("reading standard input", batchError);
    if (failures > 0) {
        std::fprintf(stderr, "norvane-calc: %lld line(s) failed\n", failures);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace norvane::calc
