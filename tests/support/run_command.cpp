// run_command.cpp - running a shell command in the tests and collecting what it prints.
#include "run_command.h"

#include <cstdio>
#include <sys/wait.h>

namespace norvane::test {

RunResult RunCommand(const std::string& command) {
    RunResult r{-1, {}};
    std::FILE* p = popen(command.c_str(), "r");
    if (p == nullptr)
        return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        r.Out.append(buffer, n);
    const int status = pclose(p);
    r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace norvane::test
