// output_file_test.cpp - output files that replace their target only when complete: a full disk
// (a small tmpfs when the tests run as root, /dev/full otherwise), a directory, links, a
// shapefile's side files, devices and signals.
#include "grid_raster.h"
#include "line_file.h"
#include "output_file.h"

#include "scratch_disk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>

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
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        Put("out.csv", "previous");
        const std::string name = strsignal(signal);
        EXPECT_EXIT(
            {
                OutputFile file((Dir / "out.csv").string(), OutputKind::Stream);
                file.Write("partial");
                ::raise(signal);
            },
            testing::ExitedWithCode(kOutputFailedExit), "stopped by SIG.*out.csv is left as it was")
            << name;
        EXPECT_EQ(Contents(Dir / "out.csv"), "previous") << name;
        EXPECT_EQ(Names(Dir), std::set<std::string>{"out.csv"}) << name;
    }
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
