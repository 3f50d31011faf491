// write_back.h - a thread that starts the disk's writes of a file's written ranges.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace norvane::gis {

// Starts the disk's writes (sync_file_range, SYNC_FILE_RANGE_WRITE) of the ranges it is given, on
// a thread of its own started with the first range, so that the writer goes on writing while the
// kernel lays out the blocks and sends them. Advisory: the file's fsync tells whether the data
// reached the disk, and it waits for whatever was not yet started. The file descriptor must stay
// open until Stop or the destructor.
//
// When the file is to replace an older one (replaced, not empty), the thread first lets the
// older file's pages go from memory (POSIX_FADV_DONTNEED; the file itself is untouched), which
// the kernel would otherwise do when the new file is renamed over it, while the writer waits.
class WriteBack {
  public:
    explicit WriteBack(int fd, std::string replaced = {}) noexcept
        : Fd(fd), Replaced(std::move(replaced)) {}
    ~WriteBack() { Stop(); }
    WriteBack(const WriteBack&) = delete;
    WriteBack& operator=(const WriteBack&) = delete;

    // The bytes from..from + size have been written: start their way to the disk. Ranges given
    // while the thread is busy are taken together, from the first one's start.
    void Start(long long from, long long size);

    // Waits for the range being started, if any, and ends the thread; ranges not started yet are
    // left to fsync.
    void Stop() noexcept;

  private:
    void Run();

    int Fd;
    std::string Replaced;
    std::mutex Mutex;
    std::condition_variable Given;
    long long PendingFrom = 0, PendingTo = 0; // empty when equal
    bool Stopping = false;
    std::thread Thread;
};

} // namespace norvane::gis
