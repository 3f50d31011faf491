// exit_status.cpp - norvane-calc's exit statuses and the one-line reports that go with them.
#include "exit_status.h"

#include "output_file.h"
#include "result_text.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace norvane::calc {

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
    std::fprintf(stderr, "norvane-calc: %s\nTry 'norvane-calc --help'.\n", message.c_str());
    return kExitUsage;
}

int Failed(const std::string& message) {
    std::fprintf(stderr, "norvane-calc: %s\n", message.c_str());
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
    const char* message = StatusMessage(status); // the library reports no status below '0'
    std::fprintf(stderr, "norvane-calc: %s (status %c): %s, date %s\n",
                 message != nullptr ? message : "Data error", status, modelPath.c_str(),
                 date.c_str());
    return kExitFailed;
}

[[noreturn]] void OutOfMemory() noexcept {
    gis::AbandonOutputs();
    constexpr char kMessage[] = "norvane-calc: out of memory\n";
    const ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    (void)ignored;
    ::_exit(kExitFailed);
}

} // namespace norvane::calc
