// batch_mode.cpp - the --batch run from standard input to standard output, on one or more
// threads.
#include "batch_mode.h"

#include "batch.h"
#include "date_arg.h"
#include "exit_status.h"
#include "input_columns.h"
#include "model_file_error.h"
#include "model_output.h"
#include "parallel_batch.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace norvane::calc {

int RunBatchMode(const Request& r, const HeightInputs& heights) {
    const RegionalSettings& settings = r.Settings;
    BatchSettings batch{r.ModelPath, OrderOf(settings.ShortDateFormat), settings.DateSeparator,
                        r.Precise,   isatty(STDIN_FILENO) != 0,         r.Elements,
                        r.Json,      settings.ShortDateFormat,          CurrentYear(),
                        r.Bearing};
    batch.KeepColumns = r.KeepColumns;
    batch.Heights = heights;
    batch.ElevUnit = r.ElevUnit;
    batch.SeaLevel = r.HeightRef == HeightReference::MeanSeaLevel;
    try {
        batch.Model = model::OpenModel(r.Model, settings, batch.CurrentYear);
        batch.Heights(); // a geoid that cannot be read fails the run before any line
    } catch (const fullmodel::ModelFileError& e) {
        return Failed(std::string("coefficient file ") + e.what());
    } catch (const std::runtime_error& e) {
        return Failed(e.what());
    }
    if (r.Verbose)
        ReportProvenance(batch.Model->Identity(), "", 0, r.ElevUnit,
                         r.HeightRef == HeightReference::MeanSeaLevel);
    errno = 0;
    BatchInput input(stdin);
    auto columns = std::make_shared<InputColumns>();
    std::string error;
    if (!ReadInputColumns(input, *columns, error))
        return UsageError(error);
    batch.Columns = std::move(columns);
    // Lines typed at a terminal are answered one by one, as they come.
    const long long failures = r.Jobs > 1 && !batch.FlushEachLine
                                   ? RunBatchParallel(input, stdout, batch, r.Jobs)
                                   : RunBatch(input, stdout, batch);
    return BatchEnd(failures, errno);
}

} // namespace norvane::calc
