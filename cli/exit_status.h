// exit_status.h - norvane-calc's exit statuses, the one-line reports that go with them, and the
// one failure a mode's helpers throw.
#pragma once

#include "exit_codes.h"

#include <functional>
#include <string>
#include <utility>

namespace norvane::calc {

// The statuses are the system's one list (core/exit_codes.h), which the output files' signal
// handler ends a run with too.
using norvane::kExitFailed;
using norvane::kExitInputOutput;
using norvane::kExitOk;
using norvane::kExitUsage;

// "norvane-calc: MESSAGE" and the hint to --help on standard error; returns kExitUsage.
int UsageError(const std::string& message);

// "norvane-calc: MESSAGE" on standard error; returns kExitFailed.
int Failed(const std::string& message);

// Reports a failed read or write of a standard stream ("WHAT failed: REASON", REASON from error,
// an errno value, left out when it is 0); returns kExitInputOutput.
int InputOutputFailure(const char* what, int error);

// The end of a batch run, once its lines are written: a failed write of the results or read of
// standard input reported with error (an errno value, or 0) and kExitInputOutput; else, when
// lines failed, "N line(s) failed" and kExitFailed; else kExitOk.
int BatchEnd(long long failures, int error);

// Reports a failed library status with the model path and date it was called with
// ("Model file invalid (status 1): PATH, date DATE"); returns kExitFailed.
int LibraryFailure(char status, const std::string& modelPath, const std::string& date);

// A mode's failure: thrown by the helpers a mode runs, and reported once where the mode runs
// (RunReported) by its text on standard error and its exit status, as the functions above
// report. It is no std::exception, so that no catch on the way (an output's, a library's) takes
// it for a failure of its own.
class ModeFailure {
  public:
    ModeFailure(int status, std::string report) : Status(status), Report(std::move(report)) {}
    int Status;
    std::string Report; // the whole text for standard error, its line end included
};

// Throw the ModeFailure of UsageError, Failed and LibraryFailure.
[[noreturn]] void ThrowUsageError(const std::string& message);
[[noreturn]] void ThrowFailed(const std::string& message);
[[noreturn]] void ThrowLibraryFailure(char status, const std::string& modelPath,
                                      const std::string& date);

// Runs a mode: its exit status, or that of the ModeFailure it throws, once its report is written.
int RunReported(const std::function<int()>& mode);

// The new handler of the program and of its module: memory exhausted anywhere, on any thread,
// removes the temporary files of the open outputs of the binary it runs in (their targets left as
// they were), says "norvane-calc: out of memory" once and ends the program with kExitFailed,
// instead of std::bad_alloc's abort.
[[noreturn]] void OutOfMemory() noexcept;

} // namespace norvane::calc
