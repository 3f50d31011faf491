// output_file_test.cpp - output files that replace their target only when complete: a full disk
// (a small tmpfs when the tests run as root, /dev/full otherwise), the file-size limit, a
// directory, links, owners, a shapefile's side files, devices, FIFOs, signals and the temporary
// files of killed writers.
#include "exit_codes.h"
#include "grid_raster.h"
#include "line_file.h"
#include "output_file.h"

#include "scratch_disk.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace norvane::gis;

namespace {

using norvane::test::Contents;
using norvane::test::Names;

class OutputFiles : public testing::Test {
  protected:
    void SetUp() override {
        Disk = std::make_unique<norvane::test::ScratchDisk>("norvane-output-test-");
        Dir = Disk->Dir();
    }
    void TearDown() override { Disk.reset(); }
    // A 256 KiB tmpfs at Dir: false when the tests do not run as root.
    bool MountSmallDisk() { return Disk->MountSmall(); }
    void Put(const std::string& name, const std::string& text) const {
        std::ofstream(Dir / name, std::ios::binary) << text;
    }

    fs::path Dir;
    std::unique_ptr<norvane::test::ScratchDisk> Disk;
};

GridLayout WorldLayout(double step) {
    GridLayout layout;
    layout.Step = step;
    layout.FirstLonIndex = static_cast<long long>(-180 / step);
    layout.FirstLatIndex = static_cast<long long>(90 / step);
    layout.Columns = static_cast<int>(360 / step) + 1;
    layout.Rows = static_cast<int>(180 / step) + 1;
    return layout;
}

// Writers of each format, each far larger than the small disk.
struct WriterCase {
    const char* Name;
    const char* File;
    std::function<void(const std::string& path)> Write;
};

void WriteBigStream(const std::string& path) {
    OutputFile file(path, OutputKind::Stream);
    const std::string line(1000, 'x');
    for (int i = 0; i < 1000; ++i)
        file.Write(line);
    file.Commit();
}

void WriteBigRaster(const std::string& path) {
    const GridLayout layout = WorldLayout(0.5);
    GridRaster raster(path, layout, {}, 1);
    std::vector<Elements> row(static_cast<std::size_t>(layout.Columns));
    for (int r = 0; r < layout.Rows; ++r) {
        for (int c = 0; c < layout.Columns; ++c)
            for (int e = 0; e < ElementCount; ++e)
                row[static_cast<std::size_t>(c)][e] = std::sin(r * 0.37 + c * 1.3 + e);
        raster.WriteRow(r, row);
    }
    raster.Close();
}

void WriteBigLines(const std::string& path) {
    LineFile file(path, "lines", "level", true);
    std::vector<ContourLine> lines;
    for (int i = 0; i < 200; ++i) {
        ContourLine line{static_cast<double>(i), {}, i % 2 == 0};
        for (int k = 0; k < 200; ++k)
            line.Points.push_back({-180 + k * 1.7 + i * 1e-3, std::sin(i + k * 0.1) * 80});
        lines.push_back(std::move(line));
    }
    file.Write(lines);
    file.Close();
}

const WriterCase kWriters[] = {
    {"stream", "out.csv", WriteBigStream},     {"geotiff", "out.tif", WriteBigRaster},
    {"geojson", "out.geojson", WriteBigLines}, {"geopackage", "out.gpkg", WriteBigLines},
    {"shapefile", "out.shp", WriteBigLines},
};

class FullDisk : public OutputFiles, public testing::WithParamInterface<WriterCase> {};

TEST_P(FullDisk, FailsWithTheSystemsReasonAndLeavesThePreviousFileAlone) {
    if (!MountSmallDisk())
        GTEST_SKIP() << "needs root for a small tmpfs (the /dev/full cases run without)";
    const WriterCase& c = GetParam();
    Put(c.File, "previous");
    const std::set<std::string> before = Names(Dir);
    try {
        c.Write((Dir / c.File).string());
        FAIL() << "no failure reported";
    } catch (const OutputError& e) {
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Contents(Dir / c.File), "previous");
    EXPECT_EQ(Names(Dir), before);
}

TEST_P(FullDisk, WhenThereIsRoomReplacesThePreviousFileAndLeavesNoTemporaryFile) {
    const WriterCase& c = GetParam();
    Put(c.File, "previous");
    c.Write((Dir / c.File).string());
    EXPECT_NE(Contents(Dir / c.File), "previous");
    for (const std::string& name : Names(Dir))
        EXPECT_NE(name[0], '.') << name;
}

INSTANTIATE_TEST_SUITE_P(Formats, FullDisk, testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.Name); });

// Under a file-size limit (ulimit -f) far below the file: the write that passes it fails as a
// full disk's does, with the system's reason, instead of SIGXFSZ ending the program.
class FileSizeLimit : public OutputFiles, public testing::WithParamInterface<WriterCase> {};

// Writes under a limit of 64 KiB and ends the process: 0 when the write failed for the limit.
[[noreturn]] void WriteUnderLimit(const WriterCase& c, const std::string& path) {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 64 << 10;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
        c.Write(path);
        std::fputs("no failure reported\n", stderr);
    } catch (const OutputError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::_Exit(std::string(e.what()).find("File too large") != std::string::npos ? 0 : 1);
    }
    std::_Exit(1);
}

TEST_P(FileSizeLimit, FailsTheWriteAndLeavesThePreviousFileAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const WriterCase& c = GetParam();
    Put(c.File, "previous");
    const std::set<std::string> before = Names(Dir);
    EXPECT_EXIT(WriteUnderLimit(c, (Dir / c.File).string()), testing::ExitedWithCode(0),
                "File too large");
    EXPECT_EQ(Contents(Dir / c.File), "previous");
    EXPECT_EQ(Names(Dir), before);
}

INSTANTIATE_TEST_SUITE_P(Formats, FileSizeLimit, testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.Name); });

// /dev/full behind a name of each streamable format: the first write that reaches it fails.
TEST_F(OutputFiles, ADeviceIsWrittenStraightToAndFailsAtItsFirstWrite) {
    fs::create_symlink("/dev/full", Dir / "full.csv");
    OutputFile file((Dir / "full.csv").string(), OutputKind::Stream);
    EXPECT_TRUE(file.Direct());
    const std::string block(1 << 16, 'x'); // beyond the stream's buffer
    EXPECT_THROW(
        {
            try {
                file.Write(block);
            } catch (const OutputError& e) {
                EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos)
                    << e.what();
                throw;
            }
        },
        OutputError);

    fs::create_symlink("/dev/full", Dir / "full.geojson");
    EXPECT_THROW(WriteBigLines((Dir / "full.geojson").string()), OutputError);
    EXPECT_TRUE(fs::is_symlink(Dir / "full.geojson"));
}

TEST_F(OutputFiles, AFormatThatSeeksRefusesADevice) {
    fs::create_symlink("/dev/null", Dir / "null.tif");
    fs::create_symlink("/dev/null", Dir / "null.shp");
    EXPECT_THROW(WriteBigRaster((Dir / "null.tif").string()), OutputError);
    EXPECT_THROW(WriteBigLines((Dir / "null.shp").string()), OutputError);
}

TEST_F(OutputFiles, ADirectoryIsRefusedAndKeepsWhatItHolds) {
    fs::create_directories(Dir / "lines.shp");
    std::ofstream(Dir / "lines.shp" / "other.shp") << "kept";
    try {
        WriteBigLines((Dir / "lines.shp").string());
        FAIL() << "a directory was written";
    } catch (const OutputError& e) {
        EXPECT_NE(std::string(e.what()).find("Is a directory"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Contents(Dir / "lines.shp" / "other.shp"), "kept");
}

TEST_F(OutputFiles, AShapefileReplacesItsOwnSideFilesOnly) {
    for (const char* name : {"a.shp", "a.shx", "a.dbf", "a.qix", "b.shp", "b.dbf", "a.txt"})
        Put(name, "old");
    WriteBigLines((Dir / "a.shp").string());
    const std::set<std::string> names = Names(Dir);
    EXPECT_FALSE(names.count("a.qix")) << "an index of the old file stayed";
    for (const char* name : {"a.shx", "a.dbf", "a.prj"})
        EXPECT_NE(Contents(Dir / name), "old") << name;
    for (const char* name : {"b.shp", "b.dbf", "a.txt"})
        EXPECT_EQ(Contents(Dir / name), "old") << name;
    for (const std::string& name : names)
        EXPECT_NE(name[0], '.') << name;
}

TEST_F(OutputFiles, ALinkIsFollowedAndAReplacedFileKeepsItsPermissions) {
    Put("real.csv", "old");
    fs::permissions(Dir / "real.csv",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.csv", Dir / "link.csv");
    {
        OutputFile file((Dir / "link.csv").string(), OutputKind::Stream);
        file.Write("new");
        file.Commit();
    }
    EXPECT_TRUE(fs::is_symlink(Dir / "link.csv"));
    EXPECT_EQ(Contents(Dir / "real.csv"), "new");
    EXPECT_EQ(fs::status(Dir / "real.csv").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A link to a file that does not exist yet, directly or through another link, relative or
// absolute: the file is made where the links lead, and the links stay.
TEST_F(OutputFiles, ALinkToNoFileYetCreatesTheFileItNames) {
    fs::create_directories(Dir / "made");
    struct LinkCase {
        const char* Link;
        std::function<void(const std::string&)> Write;
        fs::path Made;
    };
    fs::create_symlink("made/new.csv", Dir / "relative.csv");
    fs::create_symlink(Dir / "made" / "new.tif", Dir / "absolute.tif");
    fs::create_symlink("made/hop.gpkg", Dir / "chain.gpkg");
    fs::create_symlink("last.gpkg", Dir / "made" / "hop.gpkg");
    const LinkCase cases[] = {
        {"relative.csv", WriteBigStream, Dir / "made" / "new.csv"},
        {"absolute.tif", WriteBigRaster, Dir / "made" / "new.tif"},
        {"chain.gpkg", WriteBigLines, Dir / "made" / "last.gpkg"},
    };
    for (const LinkCase& c : cases) {
        c.Write((Dir / c.Link).string());
        EXPECT_TRUE(fs::is_symlink(Dir / c.Link)) << c.Link;
        EXPECT_TRUE(fs::is_regular_file(c.Made)) << c.Link;
        EXPECT_GT(fs::file_size(c.Made), 1000u) << c.Link;
    }
    for (const fs::path& dir : {Dir, Dir / "made"})
        for (const std::string& name : Names(dir))
            EXPECT_NE(name[0], '.') << name;
}

TEST_F(OutputFiles, ALinkIntoAMissingDirectoryIsRefused) {
    fs::create_symlink("nowhere/new.csv", Dir / "link.csv");
    try {
        WriteBigStream((Dir / "link.csv").string());
        FAIL() << "written";
    } catch (const OutputError& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(fs::is_symlink(Dir / "link.csv"));
}

// Replaced by root, a file of another user keeps its owner and group (and its mode), whichever
// way it is written; so do a shapefile's side files that are replaced.
TEST_F(OutputFiles, AReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file another owner";
    constexpr uid_t kOwner = 65534;
    constexpr gid_t kGroup = 65533;
    for (const WriterCase& c : kWriters) {
        std::vector<fs::path> files = {Dir / c.File};
        if (std::string(c.Name) == "shapefile")
            files.push_back(Dir / fs::path(c.File).replace_extension(".dbf"));
        for (const fs::path& file : files) {
            Put(file.filename().string(), "previous");
            ASSERT_EQ(::chown(file.c_str(), kOwner, kGroup), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        }
        c.Write((Dir / c.File).string());
        for (const fs::path& file : files) {
            struct stat s {};
            ASSERT_EQ(::stat(file.c_str(), &s), 0);
            EXPECT_NE(Contents(file), "previous") << file;
            EXPECT_EQ(s.st_uid, kOwner) << file;
            EXPECT_EQ(s.st_gid, kGroup) << file;
            EXPECT_EQ(s.st_mode & 07777, 0640u) << file;
        }
    }
}

TEST_F(OutputFiles, AnOutputLeftUncommittedLeavesTheTargetAsItWas) {
    Put("out.csv", "previous");
    {
        OutputFile file((Dir / "out.csv").string(), OutputKind::Stream);
        file.Write("partial");
    }
    EXPECT_EQ(Contents(Dir / "out.csv"), "previous");
    EXPECT_EQ(Names(Dir), std::set<std::string>{"out.csv"});
}

// Past the points where a stream's disk writes are started beside the writer (every 8 MiB), over
// a large previous file whose pages are let go meanwhile: committed, the target holds the new
// bytes; left uncommitted, the previous ones, and no temporary file stays either way.
TEST_F(OutputFiles, ALargeStreamReplacesALargePreviousFileOnlyWhenCommitted) {
    const std::string previous(std::size_t{9} << 20, 'p');
    const std::string piece(std::size_t{1} << 20, 'n');
    const int pieces = 20;
    for (const bool commit : {false, true}) {
        Put("out.csv", previous);
        {
            OutputFile file((Dir / "out.csv").string(), OutputKind::Stream);
            for (int i = 0; i < pieces; ++i)
                file.Write(piece);
            if (commit)
                file.Commit();
        }
        const std::string now = Contents(Dir / "out.csv");
        const std::string expected = commit ? std::string(pieces * piece.size(), 'n') : previous;
        EXPECT_EQ(now.size(), expected.size()) << commit;
        EXPECT_TRUE(now == expected) << commit;
        EXPECT_EQ(Names(Dir), std::set<std::string>{"out.csv"}) << commit;
    }
}

using OutputSignals = OutputFiles;

TEST_F(OutputSignals, EachRemovesTheTemporaryFileAndEndsWithTheOutputStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2}) {
        Put("out.csv", "previous");
        const std::string name = strsignal(signal);
        EXPECT_EXIT(
            {
                OutputFile file((Dir / "out.csv").string(), OutputKind::Stream);
                file.Write("partial");
                ::raise(signal);
            },
            testing::ExitedWithCode(norvane::kExitInputOutput),
            "stopped by SIG.*out.csv is left as it was")
            << name;
        EXPECT_EQ(Contents(Dir / "out.csv"), "previous") << name;
        EXPECT_EQ(Names(Dir), std::set<std::string>{"out.csv"}) << name;
    }
}

// A stream into a FIFO that no process reads waits in its opening; a signal then ends the run
// with the output status and says what it was waiting for.
TEST_F(OutputSignals, EndTheWaitForAFifosReader) {
    const fs::path fifo = Dir / "fifo.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        int errPipe[2];
        ASSERT_EQ(::pipe(errPipe), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(errPipe[1], STDERR_FILENO);
            OutputFile file(fifo.string(), OutputKind::Stream);
            std::_Exit(0);
        }
        ::close(errPipe[1]);
        // The child is in the FIFO's opening once the system says it waits for a partner.
        const std::string wchan = "/proc/" + std::to_string(child) + "/wchan";
        bool waiting = false;
        for (int i = 0; i < 10000 && !waiting; ++i) {
            waiting = Contents(wchan) == "wait_for_partner";
            if (!waiting)
                ::usleep(1000);
        }
        ::kill(child, signal);
        std::string err;
        char buffer[256];
        for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;)
            err.append(buffer, static_cast<std::size_t>(n));
        ::close(errPipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!waiting)
            GTEST_SKIP() << "the system does not show where a process waits";
        ASSERT_TRUE(WIFEXITED(status)) << strsignal(signal) << " ended it outright";
        EXPECT_EQ(WEXITSTATUS(status), norvane::kExitInputOutput);
        EXPECT_NE(err.find("while waiting for a reader of " + fifo.string()), std::string::npos)
            << err;
    }
}

// The process's start time, as the system counts it (the 22nd field of /proc/PID/stat).
std::string StartOf(pid_t pid) {
    const std::string stat = Contents("/proc/" + std::to_string(pid) + "/stat");
    std::size_t at = stat.rfind(')');
    for (int field = 2; field < 22 && at != std::string::npos; ++field)
        at = stat.find(' ', at + 1);
    return at == std::string::npos ? "" : stat.substr(at + 1, stat.find(' ', at + 1) - at - 1);
}

// A writer killed outright leaves its temporary files; the next output of the same target
// removes them, and only them: a live writer's, another target's and what is no temporary file
// stay.
TEST_F(OutputSignals, AKilledWritersTemporaryFilesGoWithTheNextOutputOfTheTarget) {
    const pid_t killed = ::fork();
    if (killed == 0) {
        OutputFile file((Dir / "out.csv").string(), OutputKind::Stream);
        file.Write("partial");
        std::ofstream(file.WritePath() + "-journal") << "journal";
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::set<std::string> left = Names(Dir);
    ASSERT_EQ(left.size(), 2u) << "the killed writer's file and its journal";

    const std::string init = StartOf(1);
    ASSERT_FALSE(init.empty());
    const std::string self = std::to_string(::getpid()) + "-" + StartOf(::getpid());
    const std::vector<std::string> gone = {
        ".out-1-" + std::to_string(std::stoull(init) + 1) + "-Abc123.csv", // a number taken again
        ".out-" + std::to_string(killed) + "-0-Abc123.csv.aux.xml",
        ".out-" + std::to_string(killed) + "-7-Abc123.dbf",
        ".out-" + std::to_string(::getpid()) + "-" +
            std::to_string(std::stoull(StartOf(::getpid())) + 1) +
            "-Abc123.csv", // an earlier one's
    };
    const std::vector<std::string> kept = {
        ".out-1-" + init + "-Abc123.csv",                         // its writer lives
        ".out-" + self + "-Abc123.csv",                           // this process's own
        ".out-" + std::to_string(killed) + "-7-Abc123.txt",       // not this target's extension
        ".out-" + std::to_string(killed) + "-7-Abc12.csv",        // not a temporary's name
        ".out-x-" + std::to_string(killed) + "-7-Abc123.csv",     // the target "out-x"'s
        ".out-" + std::to_string(killed) + "-7-Abc123.csv-other", // no side file
    };
    for (const std::vector<std::string>* names : {&gone, &kept})
        for (const std::string& name : *names)
            Put(name, "left");
    fs::create_directory(Dir / (".out-" + std::to_string(killed) + "-7-Abc123.shx"));

    OutputFile file((Dir / "out.csv").string(), OutputKind::Stream);
    file.Write("new");
    file.Commit();
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert("out.csv");
    expected.insert(".out-" + std::to_string(killed) + "-7-Abc123.shx");
    EXPECT_EQ(Names(Dir), expected);
}

TEST_F(OutputSignals, WithNoOutputOpenASignalDoesWhatItDidBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                OutputFile file((Dir / "out.csv").string(), OutputKind::Stream);
                file.Commit();
            }
            ::raise(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "");
}

} // namespace
