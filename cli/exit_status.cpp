// exit_status.cpp - norvane-calc's exit statuses and the one-line reports that go with them.
#include "exit_status.h"

#include "output_file.h"
#include "result_text.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace norvane::calc {
namespace {

std::string UsageReport(const std::string& message) {
    return "norvane-calc: " + message + "\nTry 'norvane-calc --help'.\n";
}

std::string FailedReport(const std::string& message) {
    return "norvane-calc: " + message + "\n";
}

std::string LibraryReport(char status, const std::string& modelPath, const std::string& date) {
    const char* message = StatusMessage(status); // the library reports no status below '0'
    return "norvane-calc: " + std::string(message != nullptr ? message : "Data error") +
           " (status " + status + "): " + modelPath + ", date " + date + "\n";
}

} // namespace

int BatchEnd(long long failures, int error) {
    if (std::ferror(stdout))
        return InputOutputFailure("writing the results", error);
    if (std::ferror(stdin))
        return InputOutputFailure("reading standard input", error);
    if (failures > 0) {
        std::fprintf(stderr, "norvane-calc: %lld line(s) failed\n", failures);
        return kExitFailed;
    }
    return kExitOk;
}

int UsageError(const std::string& message) {
    std::fputs(UsageReport(message).c_str(), stderr);
    return kExitUsage;
}

int Failed(const std::string& message) {
    std::fputs(FailedReport(message).c_str(), stderr);
    return kExitFailed;
}

int InputOutputFailure(const char* what, int error) {
    if (error != 0)
        std::fprintf(stderr, "norvane-calc: %s failed: %s\n", what, std::strerror(error));
    else
        std::fprintf(stderr, "norvane-calc: %s failed\n", what);
    return kExitInputOutput;
}

int LibraryFailure(char status, const std::string& modelPath, const std::string& date) {
    std::fputs(LibraryReport(status, modelPath, date).c_str(), stderr);
    return kExitFailed;
}

void ThrowUsageError(const std::string& message) {
    throw ModeFailure(kExitUsage, UsageReport(message));
}

void ThrowFailed(const std::string& message) {
    throw ModeFailure(kExitFailed, FailedReport(message));
}

void ThrowLibraryFailure(char status, const std::string& modelPath, const std::string& date) {
    throw ModeFailure(kExitFailed, LibraryReport(status, modelPath, date));
}

int RunReported(const std::function<int()>& mode) {
    try {
        return mode();
    } catch (const ModeFailure& failure) {
        std::fputs(failure.Report.c_str(), stderr);
        return failure.Status;
    }
}

[[noreturn]] void OutOfMemory() noexcept {
    gis::AbandonOutputs();
    constexpr char kMessage[] = "norvane-calc: out of memory\n";
    const ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    (void)ignored;
    ::_exit(kExitFailed);
}

} // namespace norvane::calc
