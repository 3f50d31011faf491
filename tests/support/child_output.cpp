// child_output.cpp - for tests that start a program themselves: its standard error and its end.
#include "child_output.h"

#include <sys/wait.h>
#include <unistd.h>

namespace norvane::test {

int WaitForChild(pid_t child, int errRead, std::string& err) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(errRead, buffer, sizeof buffer)) > 0)
        err.append(buffer, static_cast<std::size_t>(n));
    ::close(errRead);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

} // namespace norvane::test
