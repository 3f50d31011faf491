// scratch_disk.h - a test's own scratch directory, which may be made a small disk, and what the
// files in it hold.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace norvane::test {

// A fresh directory under the temporary directory, named prefix + the process + a count;
// removed (and unmounted first, when it was made a small disk) when the value goes.
class ScratchDisk {
  public:
    explicit ScratchDisk(const std::string& prefix);
    ~ScratchDisk();
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    const std::filesystem::path& Dir() const { return Dir_; }
    // Mounts a 256 KiB tmpfs over the directory, for the runs that fill a disk: false when the
    // tests do not run as root or the system refuses.
    bool MountSmall();

  private:
    std::filesystem::path Dir_;
    bool Mounted_ = false;
};

// The names of the entries in dir.
std::set<std::string> Names(const std::filesystem::path& dir);

// The bytes of the file at path; empty when it cannot be read.
std::string Contents(const std::filesystem::path& path);

} // namespace norvane::test
