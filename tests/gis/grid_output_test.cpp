// grid_output_test.cpp - norvane-calc's grid and line files when writing fails or the run is
// stopped: exit status 3 with the reason, the previous file kept, no temporary file left, and a
// failed write ending the run at once.
#include "scratch_disk.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kModel = NORVANE_MODELS_DIR "/IGRF2025.MD";

using norvane::test::Contents;
using norvane::test::Names;

struct Ended {
    int Status; // the wait status
    std::string Err;
};

class GridOutput : public testing::Test {
  protected:
    void SetUp() override {
        Disk = std::make_unique<norvane::test::ScratchDisk>("norvane-grid-output-");
        Dir = Disk->Dir();
    }
    void TearDown() override { Disk.reset(); }
    // A 256 KiB tmpfs at Dir: false when the tests do not run as root.
    bool MountSmallDisk() { return Disk->MountSmall(); }

    // Starts norvane-calc with args after the model file; its standard error goes to a file.
    pid_t Start(const std::vector<std::string>& args, rlim_t addressSpace = RLIM_INFINITY) {
        ErrPath = fs::temp_directory_path() /
                  ("norvane-grid-output-err-" + std::to_string(::getpid()) + ".txt");
        const pid_t child = ::fork();
        if (child == 0) {
            const int err = ::open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, STDERR_FILENO);
            const int in = ::open(InPath.empty() ? "/dev/null" : InPath.c_str(), O_RDONLY);
            ::dup2(in, STDIN_FILENO);
            const int out = ::open("/dev/null", O_WRONLY);
            ::dup2(out, STDOUT_FILENO);
            const rlimit limit{addressSpace, addressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
            std::vector<std::string> all = {NORVANE_CALC, "--model-file", kModel};
            if (std::find(args.begin(), args.end(), "--batch") == args.end())
                all.insert(all.end(), {"--date", "2025-06-15"});
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return child;
    }
    Ended Wait(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        Ended e{status, Contents(ErrPath)};
        fs::remove(ErrPath);
        return e;
    }
    Ended Run(const std::vector<std::string>& args) { return Wait(Start(args)); }

    fs::path Dir, ErrPath, InPath;
    std::unique_ptr<norvane::test::ScratchDisk> Disk;
};

struct FullCase {
    const char* Name;
    const char* File;
    std::vector<std::string> Mode;
};

class FullDiskRuns : public GridOutput, public testing::WithParamInterface<FullCase> {};

TEST_P(FullDiskRuns, EndWithStatus3AndTheReasonAndKeepThePreviousFile) {
    if (!MountSmallDisk())
        GTEST_SKIP() << "needs root for a small tmpfs";
    const FullCase& c = GetParam();
    std::ofstream(Dir / c.File) << "previous";
    std::vector<std::string> args = c.Mode;
    args.insert(args.end(), {"-o", (Dir / c.File).string()});
    const Ended e = Run(args);
    ASSERT_TRUE(WIFEXITED(e.Status)) << e.Err;
    EXPECT_EQ(WEXITSTATUS(e.Status), 3) << e.Err;
    EXPECT_NE(e.Err.find("No space left on device"), std::string::npos) << e.Err;
    EXPECT_EQ(Contents(Dir / c.File), "previous");
    EXPECT_EQ(Names(Dir), std::set<std::string>{c.File});
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FullDiskRuns,
    testing::Values(
        FullCase{"csv", "grid.csv", {"--grid", "--step", "2"}},
        FullCase{"geotiff", "grid.tif", {"--grid", "--step", "1"}},
        FullCase{"geojson", "lines.geojson", {"--isogonic", "--step", "1", "--interval", "0.2"}},
        FullCase{"geopackage", "lines.gpkg", {"--isogonic", "--step", "1", "--interval", "0.2"}},
        FullCase{"shapefile", "lines.shp", {"--isogonic", "--step", "1", "--interval", "0.2"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A grid of 26 million nodes into /dev/full ends at its first row: were it computed whole, the
// test would run for minutes.
TEST_F(GridOutput, AFailedWriteEndsTheRunAtOnce) {
    fs::create_symlink("/dev/full", Dir / "full.csv");
    const Ended e = Run(
        {"--grid", "--step", "0.05", "--force", "--jobs", "2", "-o", (Dir / "full.csv").string()});
    ASSERT_TRUE(WIFEXITED(e.Status)) << e.Err;
    EXPECT_EQ(WEXITSTATUS(e.Status), 3) << e.Err;
    EXPECT_NE(
        e.Err.find("writing " + (Dir / "full.csv").string() + " failed: No space left on device"),
        std::string::npos)
        << e.Err;
}

TEST_F(GridOutput, AnInterruptedRunKeepsThePreviousFileAndRemovesItsTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::ofstream(Dir / "grid.tif") << "previous";
        const pid_t child = Start({"--grid", "--step", "0.05", "--force", "--jobs", "1", "-o",
                                   (Dir / "grid.tif").string()});
        // Until the temporary file is there beside the target.
        for (int i = 0; i < 1000 && Names(Dir).size() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::kill(child, signal);
        const Ended e = Wait(child);
        ASSERT_TRUE(WIFEXITED(e.Status)) << e.Err;
        EXPECT_EQ(WEXITSTATUS(e.Status), 3) << e.Err;
        EXPECT_NE(e.Err.find(" is left as it was"), std::string::npos) << e.Err;
        EXPECT_EQ(Contents(Dir / "grid.tif"), "previous");
        EXPECT_EQ(Names(Dir), std::set<std::string>{"grid.tif"});
    }
}

} // namespace

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true; // their shadow memory needs more address space than any limit
#else
constexpr bool kSanitized = false;
#endif

struct ShortCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* Message;
};

class ShortOfMemory : public GridOutput, public testing::WithParamInterface<ShortCase> {};

// In 1 GB of address space: 1024 threads need 8 GB of stacks; a row of 10 million nodes on 4
// threads 8 GB of rows in flight.
TEST_P(ShortOfMemory, EndsWithOneMessageAndStatus1NotAnAbort) {
    if (kSanitized)
        GTEST_SKIP() << "under a sanitizer";
    const ShortCase& c = GetParam();
    InPath = Dir / "points.csv";
    {
        std::ofstream in(InPath);
        for (int i = 0; i < 5000; ++i)
            in << "2025-06-15," << (i % 170) - 85 << "," << (i % 350) - 175 << ",0\n";
    }
    std::vector<std::string> args = c.Args;
    for (std::string& a : args)
        if (a == "OUT")
            a = (Dir / "out.csv").string();
    const Ended e = Wait(Start(args, rlim_t{1} << 30));
    ASSERT_TRUE(WIFEXITED(e.Status)) << "signal " << WTERMSIG(e.Status) << ": " << e.Err;
    EXPECT_EQ(WEXITSTATUS(e.Status), 1) << e.Err;
    EXPECT_NE(e.Err.find(c.Message), std::string::npos) << e.Err;
    EXPECT_EQ(std::count(e.Err.begin(), e.Err.end(), '\n'), 1) << e.Err;
    EXPECT_FALSE(fs::exists(Dir / "out.csv"));
    EXPECT_EQ(Names(Dir), std::set<std::string>{"points.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ShortOfMemory,
    testing::Values(ShortCase{"batch_threads", {"--batch", "--jobs", "1024"}, "out of resources"},
                    ShortCase{"grid_rows",
                              {"--grid", "--region", "-180/180/0/0.00008", "--step", "0.00004",
                               "--jobs", "4", "--force", "-o", "OUT"},
                              "out of memory"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
