// program_path_probe.cpp - for program_path_test: replaces its own file as a package upgrade does,
// then prints the program directory found at load, the one its link gives now, and the link.
#include "program_path.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path next = self.string() + ".new";
    std::ofstream(next) << "the next version\n";
    std::filesystem::rename(next, self);
    const std::string link = std::filesystem::read_symlink("/proc/self/exe").string();
    std::printf("%s\n%s\n%s\n", norvane::ProgramDirectory().c_str(),
                norvane::ProgramDirectoryOf(link).c_str(), link.c_str());
}
