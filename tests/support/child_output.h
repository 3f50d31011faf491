// child_output.h - for tests that start a program themselves: its standard error and its end.
#pragma once

#include <string>
#include <sys/types.h>

namespace norvane::test {

// Reads the descriptor errRead (the read end of the child's standard error pipe, whose write
// end the caller has closed) until the child closes it, closes it, waits for the child and
// returns its wait status; err receives what the child wrote.
int WaitForChild(pid_t child, int errRead, std::string& err);

} // namespace norvane::test
