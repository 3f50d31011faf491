// program_path.cpp - the directory of the running program's own file.
#include "program_path.h"

#include <filesystem>
#include <system_error>

namespace norvane {
namespace {

constexpr std::string_view kDeleted = " (deleted)";

std::string FindProgramDirectory() {
    std::error_code error;
    const std::filesystem::path link = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : ProgramDirectoryOf(link.string());
}

const std::string& Found() {
    static const std::string directory = FindProgramDirectory();
    return directory;
}

// Found as the program is loaded, before anything can replace its file.
[[maybe_unused]] const bool kFoundAtLoad = !Found().empty();

} // namespace

std::string ProgramDirectoryOf(std::string_view link) {
    if (link.ends_with(kDeleted))
        link.remove_suffix(kDeleted.size());
    if (!link.starts_with('/'))
        return {};
    return std::string(link.substr(0, link.rfind('/') + 1));
}

const std::string& ProgramDirectory() {
    return Found();
}

} // namespace norvane
