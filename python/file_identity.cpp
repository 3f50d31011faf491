// file_identity.cpp - what tells one version of a file from another: the file a path names (after
// its symbolic links), its size and its last change.
#include "file_identity.h"

#include <sys/stat.h>

namespace norvane::python {

FileIdentity IdentityOf(const std::string& path) noexcept {
    FileIdentity id;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return id;
    id.Missing = false;
    id.Device = static_cast<std::uint64_t>(info.st_dev);
    id.Inode = static_cast<std::uint64_t>(info.st_ino);
    id.Size = static_cast<std::int64_t>(info.st_size);
    id.ModifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    id.ModifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    id.ChangedSeconds = static_cast<std::int64_t>(info.st_ctim.tv_sec);
    id.ChangedNanoseconds = static_cast<std::int64_t>(info.st_ctim.tv_nsec);
    return id;
}

} // namespace norvane::python
