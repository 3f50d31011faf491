// exit_status.h - norvane-calc's exit statuses and the one-line reports that go with them.
#pragma once

#include <string>

namespace norvane::calc {

inline constexpr int kExitOk = 0;          // every result computed
inline constexpr int kExitFailed = 1;      // the library reported a failure
inline constexpr int kExitUsage = 2;       // the command line or one of its values is wrong
inline constexpr int kExitInputOutput = 3; // a standard stream or an output file failed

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

} // namespace norvane::calc
