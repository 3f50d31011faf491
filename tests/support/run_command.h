// run_command.h - running a shell command in the tests and collecting what it prints.
#pragma once

#include <string>

namespace norvane::test {

struct RunResult {
    int Exit;
    std::string Out; // what the command wrote to its standard output
};

// Runs command through the shell; Exit is -1 when it did not exit normally.
RunResult RunCommand(const std::string& command);

} // namespace norvane::test
