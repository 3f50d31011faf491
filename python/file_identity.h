// file_identity.h - what tells one version of a file from another: the file a path names (after
// its symbolic links), its size and its last change.
#pragma once

#include <cstdint>
#include <string>

namespace norvane::python {

// A file replaced under its name (a new inode) or written in place (a new size, modification or
// status change time, to the nanosecond) has another identity. A path that names no file has
// the identity Missing.
struct FileIdentity {
    bool Missing = true;
    std::uint64_t Device = 0, Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedSeconds = 0, ModifiedNanoseconds = 0;
    std::int64_t ChangedSeconds = 0, ChangedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity IdentityOf(const std::string& path) noexcept;

} // namespace norvane::python
