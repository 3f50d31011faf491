// output_file.cpp - one output file that replaces its target only once it is completely written.
#include "output_file.h"

#include "exit_codes.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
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
    std::atomic<bool> Opening{false}; // a FIFO waiting for its reader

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

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2};
struct sigaction gOldActions[std::size(kSignals)];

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
    case SIGQUIT:
        return "SIGQUIT";
    case SIGUSR1:
        return "SIGUSR1";
    case SIGUSR2:
        return "SIGUSR2";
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
        if (slot.Opening.load(std::memory_order_acquire)) {
            Say(" while waiting for a reader of ");
            Say(slot.Shown);
            Say("\n");
            continue;
        }
        Say(slot.Direct ? ": " : "; ");
        Say(slot.Shown);
        Say(slot.Direct ? " is incomplete\n" : " is left as it was\n");
    }
    if (any)
        ::_exit(kExitInputOutput);
    // No output open: the signal does what it did before.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (kSignals[i] == signal)
            ::sigaction(signal, &gOldActions[i], nullptr);
    ::raise(signal);
}

extern "C" void OnFileSizeLimit(int) {}

void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        FailWritesPastFileSizeLimit();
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
             bool direct, bool opening = false) {
    InstallHandlers();
    for (int i = 0; i < kSlotCount; ++i) {
        int expected = kFree;
        if (!gSlots[i].State.compare_exchange_strong(expected, kFilling))
            continue;
        gSlots[i].Direct = direct;
        gSlots[i].Opening.store(opening, std::memory_order_relaxed);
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

// When a process started, in clock ticks since the system started (the 22nd field of
// /proc/PID/stat, after the name in parentheses); 0 when that cannot be read.
unsigned long long ProcessStart(long pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[1024];
    const ssize_t size = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (size <= 0)
        return 0;
    const std::string_view stat(text, static_cast<std::size_t>(size));
    std::size_t at = stat.rfind(')');
    if (at == std::string_view::npos)
        return 0;
    for (int field = 2; field < 22 && at != std::string_view::npos; ++field)
        at = stat.find(' ', at + 1);
    if (at == std::string_view::npos)
        return 0;
    unsigned long long start = 0;
    const char* first = stat.data() + at + 1;
    std::from_chars(first, stat.data() + stat.size(), start);
    return start;
}

// Whether the process that named a temporary file PID-START is gone: no process of that number,
// or one started at another moment (the number taken again). A process that cannot be told
// apart (its start unknown, its entry unreadable) counts as alive.
bool OwnerIsGone(long pid, unsigned long long start) {
    if (pid <= 0)
        return false;
    const unsigned long long now = ProcessStart(pid);
    if (pid == static_cast<long>(::getpid())) // this process's own, unless it had the number before
        return start != 0 && now != 0 && now != start;
    if (now != 0)
        return start != 0 && now != start;
    errno = 0;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Reads the digits at text's front into value and drops them; false when there are none.
bool TakeNumber(std::string_view& text, unsigned long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

constexpr std::size_t kRandomLength = 6;
constexpr char kRandomChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whether name is a temporary file of this target, or one of its side files, as TemporaryName
// names them ("." + stem + "-PID-START-XXXXXX" + extension or a side file's ending); pid and
// start are then the writer's.
bool IsTemporaryOf(std::string_view name, const std::string& stem, const std::string& extension,
                   unsigned long long& pid, unsigned long long& start) {
    const std::string prefix = "." + stem + "-";
    if (name.substr(0, prefix.size()) != prefix)
        return false;
    name.remove_prefix(prefix.size());
    if (!TakeNumber(name, pid) || name.substr(0, 1) != "-")
        return false;
    name.remove_prefix(1);
    if (!TakeNumber(name, start) || name.substr(0, 1) != "-" || name.size() < kRandomLength + 1)
        return false;
    name.remove_prefix(1);
    for (std::size_t i = 0; i < kRandomLength; ++i)
        if (std::strchr(kRandomChars, name[i]) == nullptr)
            return false;
    name.remove_prefix(kRandomLength);
    for (const char* suffix : kNameSuffixes)
        if (name == extension + suffix)
            return true;
    for (const char* suffix : kStemSuffixes)
        if (name == suffix)
            return true;
    return false;
}

// Removes the temporary files of this target that a process left when it was killed (SIGKILL,
// a crash, a power cut): those whose process is gone. Only regular files of this user.
void RemoveDeadTemporaries(const std::string& directory, const std::string& stem,
                           const std::string& extension) {
    for (const std::string& name : NamesStartingWith(directory, "." + stem + "-")) {
        unsigned long long pid = 0, start = 0;
        if (!IsTemporaryOf(name, stem, extension, pid, start) || pid > LONG_MAX ||
            !OwnerIsGone(static_cast<long>(pid), start))
            continue;
        const std::string path = Joined(directory, name);
        struct stat s {};
        if (::lstat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode) && s.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
}

// A name for a temporary file beside the target: "." + stem + "-PID-START-" + six random letters
// or digits + extension, hidden and recognisably the target's; the writer's process number and
// start let a later run tell a file whose writer is gone.
std::string TemporaryName(const std::string& directory, const std::string& stem,
                          const std::string& extension) {
    static std::mutex guard;
    static std::mt19937_64 random{std::random_device{}() ^
                                  (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::string suffix(kRandomLength, '0');
    {
        const std::lock_guard<std::mutex> lock(guard);
        for (char& c : suffix)
            c = kRandomChars[random() % (sizeof kRandomChars - 1)];
    }
    const long pid = static_cast<long>(::getpid());
    return Joined(directory, "." + stem + "-" + std::to_string(pid) + "-" +
                                 std::to_string(ProcessStart(pid)) + "-" + suffix + extension);
}

// The target with its symbolic links followed, so that the file a link names is replaced; a
// link to no file yet gives the path it names, where the file is then created.
std::string FollowedTarget(const std::string& target) {
    struct stat s {};
    if (::lstat(target.c_str(), &s) != 0 || !S_ISLNK(s.st_mode))
        return target;
    if (char* real = ::realpath(target.c_str(), nullptr)) {
        std::string path = real;
        std::free(real);
        return path;
    }
    if (errno != ENOENT)
        return target; // a loop of links, say: opening the target tells why
    std::filesystem::path path = target;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            return path.string(); // no link any more: the path where the file is made
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return target;
}

// Gives the new file (open as fd, or at path) the owner and group of the file it replaces, as
// far as the process may: the group alone when the owner may not be given (a user who is not
// root), nothing when neither. Before the mode, which a change of owner may clear bits of.
void KeepOwner(int fd, const char* path, const struct stat& replaced) {
    const auto change = [&](uid_t owner, gid_t group) {
        return fd >= 0 ? ::fchown(fd, owner, group) : ::chown(path, owner, group);
    };
    if (change(replaced.st_uid, replaced.st_gid) != 0)
        (void)change(static_cast<uid_t>(-1), replaced.st_gid);
}

} // namespace

void FailWritesPastFileSizeLimit() noexcept {
    struct sigaction old {};
    ::sigaction(SIGXFSZ, nullptr, &old);
    if (old.sa_handler != SIG_DFL)
        return; // ignored already, or taken by the program
    struct sigaction action {};
    action.sa_handler = OnFileSizeLimit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

void AbandonOutputs() noexcept {
    for (SignalSlot& slot : gSlots)
        if (slot.State.load(std::memory_order_acquire) == kReady && !slot.Direct)
            RemoveTemporaries(slot);
}

bool IsStandardOutput(const std::string& target) noexcept {
    return target.size() > 2 && target[0] == '-' && target[1] == '.' &&
           target.find('/') == std::string::npos;
}

OutputFile::OutputFile(const std::string& target, OutputKind kind)
    : TargetPath(IsStandardOutput(target) ? target : FollowedTarget(target)),
      ShownName(IsStandardOutput(target) ? std::string("standard output") : target), Kind(kind) {
    if (IsStandardOutput(target)) {
        if (Kind == OutputKind::SeekableDataset)
            throw OutputError("cannot write " + ShownName +
                              ": this format needs a regular file, not a device or a pipe");
        IsDirect = true;
        if (Kind != OutputKind::Stream) {
            Path = "/vsistdout/";
            return;
        }
        // A stream of its own on a copy of the descriptor, after what is printed already.
        std::fflush(stdout);
        const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        Stream = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
        if (Stream == nullptr) {
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            throw OutputError("cannot write " + ShownName + ": " + std::strerror(error));
        }
        Path = "/dev/stdout";
        return;
    }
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
        // A FIFO's opening waits for a reader: the signals are taken before it, so that one
        // during the wait ends the run with its reason.
        const bool fifo = S_ISFIFO(s.st_mode);
        Slot = TakeSlot({}, {}, ShownName, true, fifo && Kind == OutputKind::Stream);
        if (Kind == OutputKind::Stream) {
            Stream = std::fopen(Path.c_str(), "w");
            const int error = errno;
            if (Slot >= 0)
                gSlots[Slot].Opening.store(false, std::memory_order_release);
            if (Stream == nullptr) {
                FreeSlot(Slot);
                Slot = -1;
                throw OutputError("cannot write " + ShownName + ": " + std::strerror(error));
            }
        }
        return;
    }

    const std::filesystem::path targetPath(TargetPath);
    const std::string directory =
        targetPath.has_parent_path() ? targetPath.parent_path().string() : std::string(".");
    const std::string extension = targetPath.extension().string();
    std::string stem = targetPath.stem().string();
    if (stem.size() > 160) // room for the rest of the name within 255 bytes
        stem.resize(160);
    RemoveDeadTemporaries(directory, stem, extension);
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
    if (exists)
        KeepOwner(fd, nullptr, s);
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
        if (::stat(TargetPath.c_str(), &s) == 0) {
            KeepOwner(-1, Path.c_str(), s);
            ::chmod(Path.c_str(), s.st_mode & 07777);
        }
    }

    // The side files first, then the file itself: once it is in place, all of it is.
    std::vector<std::string> brought;
    for (const std::string& name : NamesStartingWith(directory, tempStem)) {
        if (name == tempName)
            continue;
        const std::string rest = name.substr(tempStem.size());
        const std::string from = Joined(directory, name);
        const std::string to = Joined(directory, targetStem + rest);
        // A side file that replaces one (a shapefile's .dbf) keeps its owner, group and mode too.
        struct stat replaced {};
        if (::stat(to.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
            KeepOwner(-1, from.c_str(), replaced);
            ::chmod(from.c_str(), replaced.st_mode & 07777);
        }
        if (::rename(from.c_str(), to.c_str()) != 0)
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
