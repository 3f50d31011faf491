// program_path.cpp - the directory of the running program's own file.
#include "platform/program_path.h"

#include <filesystem>
#include <system_error>

namespace norvane {

std::string ProgramDirectory() {
    std::error_code error;
    const auto self = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return self.parent_path().string() + "/";
}

} // namespace norvane
