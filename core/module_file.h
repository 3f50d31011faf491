// module_file.h - whether a module's file is whole enough to be opened.
#pragma once

#include <string>

namespace norvane {

// Why the shared object at path must not be opened, or empty when it may be (or when it cannot be
// read, which opening it then reports): a file that is no shared object of this system, or one
// shorter than its own header describes. The system maps a module's file into memory; a cut file
// (a copy or an installation broken off) would end the program with SIGBUS at its first use.
std::string ModuleFileProblem(const std::string& path);

} // namespace norvane
