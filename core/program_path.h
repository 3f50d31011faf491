// program_path.h - the directory of the running program's own file.
#pragma once

#include <string>
#include <string_view>

namespace norvane {

// The directory of the running executable, ending in one "/", as found once when the program was
// loaded: a package upgrade that replaces the file later does not change it. Empty when the
// system could not tell it; never the current directory.
const std::string& ProgramDirectory();

// The directory of the executable named by link, the target of /proc/self/exe: its text up to
// the last "/", with the " (deleted)" the system appends once the file is removed or replaced
// taken off first. Empty for a link that is not an absolute path.
std::string ProgramDirectoryOf(std::string_view link);

} // namespace norvane
