// regular_file.h - opening a file for reading only when it is a regular file, without waiting.
#pragma once

namespace norvane {

// Opens path for reading and returns its descriptor, or -1 when it cannot be opened or the open
// descriptor is not a regular file (a FIFO, a terminal, a device, a directory). The open never
// waits: a FIFO without a writer fails at once instead of blocking the caller.
int OpenRegularFile(const char* path) noexcept;

} // namespace norvane
