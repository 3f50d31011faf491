// output_file.cpp - one output file that replaces its target only once it is completely written.
#include "output_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace norvane::gis {
namespace {

// The outputs open at a time, for the signal handler: it may only read plain memory, so each
// slot holds its paths as characters, and its state says when they may be read.
constexpr int kSlotCount = 64;
constexpr int kFree = 0, kFilling = 1, kReady = 2;

struct SignalSlot {
    std::atomic<int> State{kFree};
    bool Direct = false;
    char Stem[PATH_MAX] = {}; // the temporary file without its extension
    char Extension[64] = {};
    char Shown[512] = {}; // the target as named, for the message
};

SignalSlot gSlots[kSlotCount];

// The side files a driver may leave beside its file while it writes: after the stem
// (a shapefile's), and after the whole name (SQLite's journals, GDAL's auxiliary file).
constexpr const char* kStemSuffixes[] = {".shx", ".dbf", ".prj", ".cpg", ".qix",
                                         ".SHX", ".DBF", ".PRJ", ".CPG", ".QIX"};
constexpr const char* kNameSuffixes[] = {"", "-journal", "-wal", "-shm", ".aux.xml"};
// A shapefile's side files that a new one does not always bring: an old one left beside the new
// file would describe the old one.
constexpr const char* kShapefileSides[] = {".shx", ".dbf", ".prj", ".cpg", ".qix", ".sbn", ".sbx"};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
struct sigaction gOldActions[4];

void Append(char* out, std::size_t size, std::size_t& at, const char* text) noexcept {
    while (*text != '\0' && at + 1 < size)
        out[at++] = *text++;
    out[at] = '\0';
}

void Say(const char* text) noexcept {
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

const char* SignalName(int signal) noexcept {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "SIGPIPE";
    }
}

void RemoveTemporaries(const SignalSlot& slot) noexcept {
    char path[PATH_MAX + 80];
    for (const char* suffix : kNameSuffixes) {
        std::size_t at = 0;
        Append(path, sizeof path, at, slot.Stem);
        Append(path, sizeof path, at, slot.Extension);
        Append(path, sizeof path, at, suffix);
        ::unlink(path);
    }
    for (const char* suffix : kStemSuffixes) {
        std::size_t at = 0;
        Append(path, sizeof path, at, slot.Stem);
        Append(path, sizeof path, at, suffix);
        ::unlink(path);
    }
}

extern "C" void OnSignal(int signal) {
    bool any = false;
    for (SignalSlot& slot : gSlots) {
        if (slot.State.load(std::memory_order_acquire) != kReady)
            continue;
        any = true;
        if (!slot.Direct)
            RemoveTemporaries(slot);
        Say(program_invocation_short_name);
        Say(": stopped by ");
        Say(SignalName(signal));
        Say(slot.Direct ? ": " : "; ");
        Say(slot.Shown);
        Say(slot.Direct ? " is incomplete\n" : " is left as it was\n");
    }
    if (any)
        ::_exit(kOutputFailedExit);
    // No output open: the signal does what it did before.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (kSignals[i] == signal)
            ::sigaction(signal, &gOldActions[i], nullptr);
    ::raise(signal);
}

void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            struct sigaction action {};
            action.sa_handler = OnSignal;
            sigemptyset(&action.sa_mask);
            for (const int s : kSignals)
                sigaddset(&action.sa_mask, s);
            ::sigaction(kSignals[i], nullptr, &gOldActions[i]);
            // A signal the program was started to ignore (nohup) stays ignored.
            if (gOldActions[i].sa_handler != SIG_IGN)
                ::sigaction(kSignals[i], &action, nullptr);
        }
    });
}

void Copy(char* out, std::size_t size, const std::string& text) {
    std::size_t at = 0;
    Append(out, size, at, text.c_str());
}

int TakeSlot(const std::string& stem, const std::string& extension, const std::string& shown,
             bool direct) {
    InstallHandlers();
    for (int i = 0; i < kSlotCount; ++i) {
        int expected = kFree;
        if (!gSlots[i].State.compare_exchange_strong(expected, kFilling))
            continue;
        gSlots[i].Direct = direct;
        Copy(gSlots[i].Stem, sizeof gSlots[i].Stem, stem);
        Copy(gSlots[i].Extension, sizeof gSlots[i].Extension, extension);
        Copy(gSlots[i].Shown, sizeof gSlots[i].Shown, shown);
        gSlots[i].State.store(kReady, std::memory_order_release);
        return i;
    }
    return -1; // more outputs at once than slots: written all the same, not cleaned on a signal
}

void FreeSlot(int slot) noexcept {
    if (slot >= 0)
        gSlots[slot].State.store(kFree, std::memory_order_release);
}

mode_t NewFileMode() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return 0666 & ~mask;
}

// The names in directory that begin with prefix.
std::vector<std::string> NamesStartingWith(const std::string& directory,
                                           const std::string& prefix) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

std::string Joined(const std::string& directory, const std::string& name) {
    return directory + "/" + name;
}

// A name for a temporary file beside the target: "." + stem + "-" + six random letters or
// digits + extension, hidden and recognisably the target's.
std::string TemporaryName(const std::string& directory, const std::string& stem,
                          const std::string& extension) {
    static std::mutex guard;
    static std::mt19937_64 random{std::random_device{}() ^
                                  (static_cast<std::uint64_t>(::getpid()) << 32)};
    constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(6, '0');
    {
        const std::lock_guard<std::mutex> lock(guard);
        for (char& c : suffix)
            c = kChars[random() % (sizeof kChars - 1)];
    }
    return Joined(directory, "." + stem + "-" + suffix + extension);
}

// The target with its symbolic links followed, so that the file a link names is replaced.
std::string FollowedTarget(const std::string& target) {
    struct stat s {};
    if (::lstat(target.c_str(), &s) == 0 && S_ISLNK(s.st_mode)) {
        char* real = ::realpath(target.c_str(), nullptr);
        if (real != nullptr) {
            std::string path = real;
            std::free(real);
            return path;
        }
    }
    return target;
}

} // namespace

void AbandonOutputs() noexcept {
    for (SignalSlot& slot : gSlots)
        if (slot.State.load(std::memory_order_acquire) == kReady && !slot.Direct)
            RemoveTemporaries(slot);
}

OutputFile::OutputFile(const std::string& target, OutputKind kind)
    : TargetPath(FollowedTarget(target)), ShownName(target), Kind(kind) {
    struct stat s {};
    const bool exists = ::stat(TargetPath.c_str(), &s) == 0;
    if (!exists && errno != ENOENT)
        throw OutputError("cannot write " + ShownName + ": " + std::strerror(errno));
    if (exists && S_ISDIR(s.st_mode))
        throw OutputError("cannot write " + ShownName + ": " + std::strerror(EISDIR));
    IsDirect = exists && !S_ISREG(s.st_mode);
    if (IsDirect && Kind == OutputKind::SeekableDataset)
        throw OutputError("cannot write " + ShownName +
                          ": this format needs a regular file, not a device or a pipe");
    if (IsDirect) {
        Path = TargetPath;
        if (Kind == OutputKind::Stream) {
            Stream = std::fopen(Path.c_str(), "w");
            if (Stream == nullptr)
                throw OutputError("cannot write " + ShownName + ": " + std::strerror(errno));
        }
        Slot = TakeSlot({}, {}, ShownName, true);
        return;
    }

    const std::filesystem::path targetPath(TargetPath);
    const std::string directory =
        targetPath.has_parent_path() ? targetPath.parent_path().string() : std::string(".");
    const std::string extension = targetPath.extension().string();
    std::string stem = targetPath.stem().string();
    if (stem.size() > 180) // room for the rest of the name within 255 bytes
        stem.resize(180);
    // The slot names the temporary file before the file exists, so that a signal at any moment
    // finds what to remove: a name is drawn, the slot taken, then the file made if no other has
    // that name (and the next name drawn if one has).
    int fd = -1;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && fd < 0 && error == EEXIST; ++attempt) {
        Path = TemporaryName(directory, stem, extension);
        Slot =
            TakeSlot(Path.substr(0, Path.size() - extension.size()), extension, ShownName, false);
        fd = ::open(Path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = errno;
            FreeSlot(Slot);
            Slot = -1;
        }
    }
    if (fd < 0)
        throw OutputError("cannot write " + ShownName + ": " + std::strerror(error));
    const mode_t mode = exists ? (s.st_mode & 07777) : NewFileMode();
    if (Kind != OutputKind::Stream) {
        // The driver creates the file itself; the random name stays its own.
        ::close(fd);
        ::unlink(Path.c_str());
        return;
    }
    ::fchmod(fd, mode);
    if (exists && S_ISREG(s.st_mode) && s.st_size > 0)
        Replaced = TargetPath;
    Stream = ::fdopen(fd, "w");
    if (Stream == nullptr) {
        const int error = errno;
        ::close(fd);
        Discard();
        throw OutputError("cannot write " + ShownName + ": " + std::strerror(error));
    }
}

OutputFile::~OutputFile() {
    if (!Committed)
        Discard();
}

void OutputFile::Write(std::string_view text) {
    if (Stream == nullptr)
        Fail(EBADF);
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), Stream) != text.size() || std::ferror(Stream))
        Fail(errno != 0 ? errno : EIO);
    Written += static_cast<long long>(text.size());
    if (IsDirect || Written - WrittenBack < kWriteBackEvery)
        return;
    // What is written so far starts on its way to the disk while the writer goes on, so that
    // Commit's fsync waits for the last of it only. Advisory: its outcome is fsync's to tell.
    errno = 0;
    if (std::fflush(Stream) != 0)
        Fail(errno != 0 ? errno : EIO);
    if (!Back)
        Back = std::make_unique<WriteBack>(::fileno(Stream), Replaced);
    Back->Start(WrittenBack, Written - WrittenBack);
    WrittenBack = Written;
}

void OutputFile::Commit() {
    if (Stream != nullptr) {
        std::FILE* stream = Stream;
        Stream = nullptr;
        if (Back)
            Back->Stop();
        errno = 0;
        bool ok = std::fflush(stream) == 0 && !std::ferror(stream);
        int error = errno;
        if (ok && !IsDirect && ::fsync(::fileno(stream)) != 0) {
            ok = false;
            error = errno;
        }
        if (std::fclose(stream) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (!ok)
            Fail(error != 0 ? error : EIO);
    }
    if (IsDirect) {
        Committed = true;
        FreeSlot(Slot);
        Slot = -1;
        return;
    }

    const std::filesystem::path targetPath(TargetPath);
    const std::filesystem::path tempPath(Path);
    const std::string directory =
        targetPath.has_parent_path() ? targetPath.parent_path().string() : std::string(".");
    const std::string tempStem = tempPath.stem().string() + ".";
    const std::string targetStem = targetPath.stem().string() + ".";
    const std::string tempName = tempPath.filename().string();

    if (Kind != OutputKind::Stream) {
        const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            Fail(errno);
        const bool synced = ::fsync(fd) == 0;
        const int error = errno;
        ::close(fd);
        if (!synced)
            Fail(error);
        struct stat s {};
        if (::stat(TargetPath.c_str(), &s) == 0)
            ::chmod(Path.c_str(), s.st_mode & 07777);
    }

    // The side files first, then the file itself: once it is in place, all of it is.
    std::vector<std::string> brought;
    for (const std::string& name : NamesStartingWith(directory, tempStem)) {
        if (name == tempName)
            continue;
        const std::string rest = name.substr(tempStem.size());
        if (::rename(Joined(directory, name).c_str(),
                     Joined(directory, targetStem + rest).c_str()) != 0)
            Fail(errno);
        brought.push_back("." + rest);
    }
    if (!brought.empty() && (targetPath.extension() == ".shp" || targetPath.extension() == ".SHP"))
        for (const char* side : kShapefileSides) {
            std::string upper = side;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            for (const std::string& ext : {std::string(side), upper}) {
                bool isNew = false;
                for (const std::string& b : brought)
                    isNew = isNew || b == ext;
                if (!isNew)
                    ::unlink(Joined(directory, targetStem + ext.substr(1)).c_str());
            }
        }
    if (::rename(Path.c_str(), TargetPath.c_str()) != 0)
        Fail(errno);
    Committed = true;
    FreeSlot(Slot);
    Slot = -1;
}

void OutputFile::Fail(int error, const std::string& reason) const {
    std::string message = "writing " + ShownName + " failed";
    if (error != 0)
        message += std::string(": ") + std::strerror(error);
    else if (!reason.empty())
        message += ": " + reason;
    throw OutputError(message);
}

void OutputFile::Discard() noexcept {
    if (Back)
        Back->Stop();
    if (Stream != nullptr) {
        std::fclose(Stream);
        Stream = nullptr;
    }
    if (!IsDirect && !Path.empty() && Slot >= 0) {
        RemoveTemporaries(gSlots[Slot]);
    } else if (!IsDirect && !Path.empty()) {
        ::unlink(Path.c_str());
    }
    FreeSlot(Slot);
    Slot = -1;
}

} // namespace norvane::gis
