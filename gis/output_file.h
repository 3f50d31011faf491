// output_file.h - one output file that replaces its target only once it is completely written.
#pragma once

#include "write_back.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvane::gis {

// A failed output: what failed and the system's reason, ready for the user.
class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How the writer writes: through the stream this class keeps (Write), or through a library that
// creates the file at WritePath() itself (GDAL's drivers).
// A Dataset written straight into a device or a pipe must be one a driver writes from start to
// end (GeoJSON); SeekableDataset formats (GeoTIFF, GeoPackage, shapefile) need a regular file.
enum class OutputKind { Stream, Dataset, SeekableDataset };

// The file is written as a temporary file beside the target (".NAME-PID-START-XXXXXX.EXT": the
// writer's process number and start time, six random characters, the target's extension kept
// so that a driver that names side files after it names them alike), and Commit() renames it,
// and every side file of the same name, over the target and its side files: a reader sees the
// old file or the whole new one. Until then, and if anything fails or the object is destroyed
// uncommitted, the target stays as it was and the temporary files are removed. SIGINT, SIGTERM,
// SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1 and SIGUSR2 while any output is open remove its temporary
// files, say so on standard error and end the program with kExitInputOutput
// (core/exit_codes.h). A process killed
// outright (SIGKILL) leaves its temporary files: the next output of the same target removes
// those whose process is gone. The file-size limit (ulimit -f) fails the write that passes it
// (File too large) instead of killing the program.
//
// A target that is a directory is refused. A target that is a device, a pipe or a socket
// (/dev/full, /dev/stdout on a terminal, a FIFO) is written straight to: it cannot be replaced,
// and it fails at the first write that fails; a SeekableDataset refuses one. A stream into a
// FIFO waits for a reader, and the signals above end that wait too. A symbolic link is
// followed: the file it names is replaced, or created when there is none yet. A replaced file
// keeps its permissions, and its owner and group as far as the process may set them; a new one
// gets 0666 less the umask.
// Standard output as a target: "-" followed by the extension that names its format ("-.csv",
// "-.geojson"), as -o - is read for each mode. A stream goes to standard output as it is written;
// a dataset to GDAL's /vsistdout/; a seekable dataset is refused, as for a pipe. A file of such
// a name is reached as ./-.csv.
bool IsStandardOutput(const std::string& target) noexcept;

class OutputFile {
  public:
    // Throws OutputError when the target cannot be written (a directory, a missing directory, no
    // permission).
    OutputFile(const std::string& target, OutputKind kind);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& Target() const noexcept { return TargetPath; }
    // Where the writer writes: the temporary file, or the target itself when Direct().
    const std::string& WritePath() const noexcept { return Path; }
    bool Direct() const noexcept { return IsDirect; }

    // Stream outputs: appends text; throws OutputError with the system's reason as soon as a
    // write fails (the stream is buffered: at the latest when its buffer is written out).
    void Write(std::string_view text);

    // Closes the stream (checked), writes the file to the disk and puts it in place of the
    // target; throws OutputError on failure, leaving the target as it was. For Dataset outputs
    // the driver must have closed the file first.
    void Commit();

    // Throws OutputError "writing TARGET failed: reason" with the system's reason for error (an
    // errno value; 0 gives the reason alone, or no reason when that is empty too).
    [[noreturn]] void Fail(int error, const std::string& reason = {}) const;

  private:
    void Discard() noexcept;

    std::string TargetPath; // the file replaced: the target, its link followed
    std::string Path;       // where the writer writes
    std::string ShownName;  // the target as the user named it, for messages
    OutputKind Kind;
    bool IsDirect = false;
    bool Committed = false;
    int Slot = -1; // in the table of outputs a signal cleans up
    std::FILE* Stream = nullptr;
    // A stream into a file of its own starts the disk's writes every so many bytes, on a thread
    // of its own (WriteBack) while the writer goes on.
    static constexpr long long kWriteBackEvery = 8 << 20;
    long long Written = 0;     // bytes written
    long long WrittenBack = 0; // of which the disk's writes have been handed to Back
    std::unique_ptr<WriteBack> Back;
    std::string Replaced; // the regular file of some size the stream is to replace, if any
};

// Removes the temporary files of every output open now, leaving their targets as they were;
// safe where little else is (a handler of a signal or of exhausted memory) before the program
// ends at once.
void AbandonOutputs() noexcept;

// Makes a write that passes the process's file-size limit fail (EFBIG, "File too large") as any
// failed write does, instead of SIGXFSZ ending the program; a program whose output is its
// standard output calls it at its start (an OutputFile does so itself). A SIGXFSZ the program
// ignores or handles already is left so.
void FailWritesPastFileSizeLimit() noexcept;

} // namespace norvane::gis
