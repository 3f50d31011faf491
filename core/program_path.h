// program_path.h - the directory of the running program's own file.
#pragma once

#include <string>

namespace norvane {

// The real directory (symbolic links resolved) of the running executable, ending in one "/".
// "./", the current directory, when the system cannot tell it.
std::string ProgramDirectory();

} // namespace norvane
