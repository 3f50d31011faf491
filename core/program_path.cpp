// program_path.cpp - the directory of the running program's own file.
#include "program_path.h"

#include <filesystem>
#include <system_error>

namespace norvane {

std::string ProgramDirectory() {
    std::error_code error;
    const auto self = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        return "./";
    }
    std::string directory = self.parent_path().string();
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

} // namespace norvane
