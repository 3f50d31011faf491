// main.cpp - norvane-calc: evaluates the field model library from the command line.
#include "batch_mode.h"
#include "exit_status.h"
#include "full_model_mode.h"
#include "grid_mode.h"
#include "option_help.h"
#include "option_table.h"
#include "point_mode.h"

#include <cerrno>
#include <cstdio>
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
    if (request->Coefficients) // an official file at its full degree, in every mode
        return RunFullModel(*request);
    switch (request->Which) {
    case Mode::Point:
        return RunPoint(*request);
    case Mode::Batch:
        return RunBatchMode(*request);
    case Mode::Grid:
        return RunGrid(*request);
    case Mode::Isogonic:
        return RunIsogonic(*request);
    }
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    return FinishOutput(Run(argc, argv));
}
