// scratch_disk.cpp - a test's own scratch directory, which may be made a small disk, and what the
// files in it hold.
#include "scratch_disk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace norvane::test {

// A directory made afresh, never one that exists already: a process that ended without removing
// its own (a death test's child) may have had the process number this one has now.
ScratchDisk::ScratchDisk(const std::string& prefix) {
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed for " + name);
    Dir_ = name;
}

ScratchDisk::~ScratchDisk() {
    if (Mounted_)
        ::umount2(Dir_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(Dir_, ignored);
}

bool ScratchDisk::MountSmall() {
    if (::geteuid() != 0 || ::mount("tmpfs", Dir_.c_str(), "tmpfs", 0, "size=256k") != 0)
        return false;
    Mounted_ = true;
    return true;
}

std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace norvane::test
