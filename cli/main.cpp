// main.cpp - norvane-calc: evaluates the field model library from the command line.
#include "batch_mode.h"
#include "csv_grid_mode.h"
#include "exit_status.h"
#include "gis_modes.h"
#include "option_help.h"
#include "option_table.h"
#include "point_mode.h"

#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

using namespace norvane::calc;

namespace {

// The exit status once everything is written: the output still held in the buffer is written
// now, and a write that failed at any time turns the status into kExitInputOutput.
int FinishOutput(int exitCode) {
    if (exitCode == kExitInputOutput) // reported already
        return exitCode;
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return InputOutputFailure("writing the output", errno);
    return exitCode;
}

// One point and the batch, on any model, and a grid of the tables written as CSV run here;
// heights above mean sea level (the geoid comes with PROJ), every other mode and the grids at
// full degree in the module that brings GDAL and PROJ with it. A bearing's grid of --grid-crs
// comes through PROJ too.
int RunMode(const Request& request) {
    const bool here = request.HeightRef != HeightReference::MeanSeaLevel &&
                      (!request.Bearing || request.Bearing->GridCrs.empty());
    if (here && request.Which == Mode::Point)
        return RunPoint(request, EllipsoidHeights(request.ElevUnit));
    if (here && request.Which == Mode::Batch)
        return RunBatchMode(request, EllipsoidHeights(request.ElevUnit));
    if (IsCsvGrid(request))
        return RunCsvGrid(request);
    return RunGisMode(request);
}

// The whole run but the final flush of the output.
int Run(int argc, char** argv) {
    std::string error;
    const auto request = ReadRequest(std::vector<std::string>(argv + 1, argv + argc),
                                     norvane::ReadRegionalSettings(), error);
    if (!request)
        return UsageError(error);
    if (request->Help) {
        std::fputs(UsageText().c_str(), stdout);
        return kExitOk;
    }
    if (request->Version) {
        std::printf("norvane-calc %s\n", NORVANE_VERSION);
        return kExitOk;
    }
    return RunReported([&] { return RunMode(*request); });
}

} // namespace

int main(int argc, char** argv) {
    std::set_new_handler(OutOfMemory);
    // A file-size limit stops the run as a full disk does: the output's failed write says why.
    norvane::gis::FailWritesPastFileSizeLimit();
    try {
        return FinishOutput(Run(argc, argv));
    } catch (const std::exception& e) {
        // What no mode expects, such as threads the system cannot start for lack of memory:
        // one line, not an abort.
        std::fflush(stdout);
        std::fprintf(stderr, "norvane-calc: out of resources: %s\n", e.what());
        return kExitFailed;
    }
}
