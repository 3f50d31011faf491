// regular_file.cpp - opening a file for reading only when it is a regular file, without waiting.
#include "regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvane {

int OpenRegularFile(const char* path) noexcept {
    // What the path names now is checked on the open descriptor, not by an earlier test of the
    // path, which another process may have replaced since.
    int fd;
    do
        fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace norvane
