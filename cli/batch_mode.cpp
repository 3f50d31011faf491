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
        r.Json,      settings.ShortDateFormat,          CurrentYear(),
        r.Bearing};
    // Lines typed at a terminal are answered one by one, as they come.
    errno = 0;
    const long long failures = r.Jobs > 1 && !batch.FlushEachLine
                                   ? RunBatchParallel(stdin, stdout, batch, r.Jobs)
                                   : RunBatch(stdin, stdout, batch);
    return BatchEnd(failures, errno);
}

} // namespace norvane::calc
