// write_back.cpp - a thread that starts the disk's writes of a file's written ranges.
#include "write_back.h"

#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace norvane::gis {

void WriteBack::Start(long long from, long long size) {
    if (size <= 0)
        return;
    {
        const std::lock_guard lock(Mutex);
        if (Stopping)
            return;
        if (PendingFrom == PendingTo)
            PendingFrom = from;
        PendingTo = from + size;
    }
    if (!Thread.joinable()) {
        try {
            Thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: start the range here.
            const std::lock_guard lock(Mutex);
            ::sync_file_range(Fd, PendingFrom, PendingTo - PendingFrom, SYNC_FILE_RANGE_WRITE);
            PendingFrom = PendingTo;
            return;
        }
    }
    Given.notify_one();
}

void WriteBack::Stop() noexcept {
    {
        const std::lock_guard lock(Mutex);
        Stopping = true;
    }
    Given.notify_one();
    if (Thread.joinable())
        Thread.join();
}

void WriteBack::Run() {
    if (!Replaced.empty()) {
        const int old = ::open(Replaced.c_str(), O_RDONLY | O_CLOEXEC);
        if (old >= 0) {
            ::posix_fadvise(old, 0, 0, POSIX_FADV_DONTNEED);
            ::close(old);
        }
    }
    std::unique_lock lock(Mutex);
    for (;;) {
        Given.wait(lock, [this] { return Stopping || PendingFrom != PendingTo; });
        if (Stopping)
            return;
        const long long from = PendingFrom, size = PendingTo - PendingFrom;
        PendingFrom = PendingTo;
        lock.unlock();
        ::sync_file_range(Fd, from, size, SYNC_FILE_RANGE_WRITE);
        lock.lock();
    }
}

} // namespace norvane::gis
