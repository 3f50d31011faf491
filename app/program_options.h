// program_options.h - the options zelkori answers itself before any window: --version, --help.
#pragma once

#include <cstdio>
#include <optional>

namespace norvane {

// When the command line asks for the version (--version) or the usage (--help, -h), writes it to
// out and gives the exit status; otherwise nothing (every argument is left to Qt, whose own
// options such as -platform and -display the program takes).
std::optional<int> AnswerInformationOptions(int argc, char* argv[], const char* version,
                                            std::FILE* out);

} // namespace norvane
