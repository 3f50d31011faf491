// checked_writes.cpp - GDAL's writes to an output file through a file system of this program's
// own, each checked.
#include "checked_writes.h"

#include <cpl_vsi.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace norvane::gis {

struct CheckedWrites::Record {
    std::string Stem; // the files whose names begin with it are checked for this record
    std::atomic<int> Error{0};
};

namespace {

constexpr const char* kPrefix = "/vsinorvanechecked/";

std::mutex gRecordsLock;
std::vector<std::weak_ptr<CheckedWrites::Record>> gRecords;

struct Handle {
    std::FILE* File;
    std::shared_ptr<CheckedWrites::Record> Failures; // may be empty: a file of no output
};

// The real path of a name of this file system, with or without its prefix.
std::string RealPath(const char* name) {
    const std::size_t n = std::strlen(kPrefix) - 1; // keep the leading '/' of the real path
    if (std::strncmp(name, kPrefix, n) == 0)
        return name + n;
    return name[0] == '/' ? std::string(name) : "/" + std::string(name);
}

std::shared_ptr<CheckedWrites::Record> RecordFor(const char* path) {
    std::lock_guard lock(gRecordsLock);
    for (const auto& weak : gRecords)
        if (auto record = weak.lock();
            record && std::strncmp(path, record->Stem.c_str(), record->Stem.size()) == 0)
            return record;
    return nullptr;
}

void Keep(Handle* h, int error) {
    if (h->Failures) {
        int none = 0;
        h->Failures->Error.compare_exchange_strong(none, error != 0 ? error : EIO);
    }
}

void* Open(void*, const char* name, const char* access) {
    std::string mode = access;
    if (mode.find('b') == std::string::npos)
        mode += 'b';
    // A device or a pipe is only written: a driver's look for a file that is there would wait
    // on a pipe for a writer.
    struct stat before {};
    if (mode.find_first_of("wa+") == std::string::npos &&
        ::stat(RealPath(name).c_str(), &before) == 0 && !S_ISREG(before.st_mode))
        return nullptr;
    std::FILE* file = std::fopen(RealPath(name).c_str(), mode.c_str());
    if (file == nullptr)
        return nullptr;
    // A device or a pipe gets each write at once, so that the first one that fails is seen.
    struct stat s {};
    if (::fstat(::fileno(file), &s) == 0 && !S_ISREG(s.st_mode))
        std::setvbuf(file, nullptr, _IONBF, 0);
    return new Handle{file, RecordFor(RealPath(name).c_str())};
}

int Stat(void*, const char* name, VSIStatBufL* buffer, int) {
    struct stat s {};
    // A device or a pipe is written to as a new file (GeoJSON's driver refuses to overwrite one
    // that is there).
    if (::stat(RealPath(name).c_str(), &s) != 0 || !(S_ISREG(s.st_mode) || S_ISDIR(s.st_mode)))
        return -1;
    std::memset(buffer, 0, sizeof *buffer);
    buffer->st_mode = s.st_mode;
    buffer->st_size = s.st_size;
    buffer->st_mtime = s.st_mtime;
    return 0;
}

vsi_l_offset Tell(void* file) {
    return static_cast<vsi_l_offset>(::ftello(static_cast<Handle*>(file)->File));
}

int Seek(void* file, vsi_l_offset offset, int whence) {
    return ::fseeko(static_cast<Handle*>(file)->File, static_cast<off_t>(offset), whence);
}

std::size_t Read(void* file, void* buffer, std::size_t size, std::size_t count) {
    return std::fread(buffer, size, count, static_cast<Handle*>(file)->File);
}

int Eof(void* file) {
    return std::feof(static_cast<Handle*>(file)->File);
}

std::size_t Write(void* file, const void* buffer, std::size_t size, std::size_t count) {
    auto* h = static_cast<Handle*>(file);
    errno = 0;
    const std::size_t done = std::fwrite(buffer, size, count, h->File);
    if (done != count)
        Keep(h, errno);
    return done;
}

int Flush(void* file) {
    auto* h = static_cast<Handle*>(file);
    errno = 0;
    if (std::fflush(h->File) != 0) {
        Keep(h, errno);
        return -1;
    }
    return 0;
}

int Truncate(void* file, vsi_l_offset size) {
    auto* h = static_cast<Handle*>(file);
    if (std::fflush(h->File) != 0 ||
        ::ftruncate(::fileno(h->File), static_cast<off_t>(size)) != 0) {
        Keep(h, errno);
        return -1;
    }
    return 0;
}

int Close(void* file) {
    auto* h = static_cast<Handle*>(file);
    errno = 0;
    const bool failed = std::ferror(h->File) != 0;
    const int closed = std::fclose(h->File);
    if (closed != 0 || failed)
        Keep(h, errno);
    delete h;
    return closed != 0 || failed ? -1 : 0;
}

int Unlink(void*, const char* name) {
    return ::unlink(RealPath(name).c_str());
}

int Rename(void*, const char* from, const char* to) {
    return std::rename(RealPath(from).c_str(), RealPath(to).c_str());
}

int Mkdir(void*, const char* name, long mode) {
    return ::mkdir(RealPath(name).c_str(), static_cast<mode_t>(mode));
}

int Rmdir(void*, const char* name) {
    return ::rmdir(RealPath(name).c_str());
}

void InstallOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        VSIFilesystemPluginCallbacksStruct* callbacks = VSIAllocFilesystemPluginCallbacksStruct();
        callbacks->open = Open;
        callbacks->stat = Stat;
        callbacks->tell = Tell;
        callbacks->seek = Seek;
        callbacks->read = Read;
        callbacks->eof = Eof;
        callbacks->write = Write;
        callbacks->flush = Flush;
        callbacks->truncate = Truncate;
        callbacks->close = Close;
        callbacks->unlink = Unlink;
        callbacks->rename = Rename;
        callbacks->mkdir = Mkdir;
        callbacks->rmdir = Rmdir;
        VSIInstallPluginHandler(kPrefix, callbacks);
        VSIFreeFilesystemPluginCallbacksStruct(callbacks);
    });
}

} // namespace

CheckedWrites::CheckedWrites(const std::string& path, bool checked)
    : Failures(std::make_shared<Record>()) {
    // GDAL's own files (/vsistdout/ for standard output) are written by GDAL itself.
    if (!checked || path.rfind("/vsi", 0) == 0) {
        Gdal = path;
        return;
    }
    InstallOnce();
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    // The file and its side files: the same name up to the extension.
    Failures->Stem = (absolute.parent_path() / absolute.stem()).string();
    Gdal = std::string(kPrefix, std::strlen(kPrefix) - 1) + absolute.string();
    std::lock_guard lock(gRecordsLock);
    std::erase_if(gRecords, [](const auto& weak) { return weak.expired(); });
    gRecords.push_back(Failures);
}

CheckedWrites::~CheckedWrites() = default;

int CheckedWrites::Failure() const noexcept {
    return Failures->Error.load();
}

} // namespace norvane::gis
