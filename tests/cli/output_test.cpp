// output_test.cpp - norvane-calc when its output cannot be written (a full disk, a closed pipe,
// the file-size limit) or its input not read: it says so, stops there and exits with 3.
#include "child_output.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Where the program's standard input comes from and its standard output goes.
enum class Input { Nothing, ManyPoints, Directory };
// SizeLimited: a file in the test's directory, the program run under a file-size limit of 64 KiB
// (ulimit -f), in that directory.
enum class Output { Null, Full, ClosedPipe, SizeLimited };

struct IoCase {
    const char* What;
    std::vector<std::string> Args;
    Input In;
    Output Out;
    int Exit;
    const char* Says; // on standard error
};

void PrintTo(const IoCase& c, std::ostream* os) {
    *os << c.What;
}

constexpr int kManyPoints = 40000;

class CalcIoTest : public ::testing::TestWithParam<IoCase> {
  protected:
    void SetUp() override {
        static int count = 0;
        dir_ = fs::temp_directory_path() /
               ("norvane-calc-io-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "intl.ini") << "[intl]\n";
        std::ofstream points(dir_ / "points.csv");
        for (int i = 0; i < kManyPoints; ++i)
            points << "2025-06-15,45.5,-73.6,0\n";
        std::ofstream(dir_ / "empty.csv");
    }
    void TearDown() override { fs::remove_all(dir_); }

    int OpenInput(Input in) const {
        switch (in) {
        case Input::Nothing:
            return ::open((dir_ / "empty.csv").c_str(), O_RDONLY);
        case Input::ManyPoints:
            return ::open((dir_ / "points.csv").c_str(), O_RDONLY);
        case Input::Directory:
            return ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        }
        return -1;
    }

    // A descriptor for the program's standard output; a pipe's read end is closed at once.
    int OpenOutput(Output out) const {
        switch (out) {
        case Output::SizeLimited:
            return ::open((dir_ / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        case Output::Null:
            return ::open("/dev/null", O_WRONLY);
        case Output::Full:
            return ::open("/dev/full", O_WRONLY);
        case Output::ClosedPipe: {
            int ends[2];
            if (::pipe(ends) != 0)
                return -1;
            ::close(ends[0]);
            return ends[1];
        }
        }
        return -1;
    }

    // Runs the program with SIGPIPE ignored, as under a shell's "trap '' PIPE"; returns its exit
    // status and sets err to what it wrote to standard error.
    int Spawn(const std::vector<std::string>& args, int in, int out, bool limited,
              std::string& err) const {
        int errPipe[2];
        if (::pipe(errPipe) != 0)
            return -1;
        const std::string intl = (dir_ / "intl.ini").string();
        std::vector<char*> argv{const_cast<char*>(NORVANE_CALC)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGPIPE, SIG_IGN);
            if (limited) {
                rlimit limit{};
                limit.rlim_cur = limit.rlim_max = 64 << 10;
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || ::chdir(dir_.c_str()) != 0)
                    ::_exit(126);
            }
            ::setenv("NORVANE_INTL", intl.c_str(), 1);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(errPipe[1], 2);
            ::execv(NORVANE_CALC, argv.data());
            ::_exit(127);
        }
        ::close(errPipe[1]);
        const int status = norvane::test::WaitForChild(child, errPipe[0], err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

TEST_P(CalcIoTest, ExitStatusAndMessage) {
    const IoCase& c = GetParam();
    const int in = OpenInput(c.In);
    const int out = OpenOutput(c.Out);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    std::string err;
    EXPECT_EQ(Spawn(c.Args, in, out, c.Out == Output::SizeLimited, err), c.Exit) << err;
    EXPECT_NE(err.find(c.Says), std::string::npos) << err;
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "left " << entry.path();
    if (c.In == Input::ManyPoints) {
        // The input is shared with the program: how far it read shows where it stopped.
        const off_t read = ::lseek(in, 0, SEEK_CUR);
        const off_t size = ::lseek(in, 0, SEEK_END);
        if (c.Exit == 0)
            EXPECT_EQ(read, size) << "a run that can write reads all of its input";
        else
            EXPECT_LT(read, size / 2) << "the run goes on after the output failed";
    }
    ::close(in);
    ::close(out);
}

const std::vector<std::string> kPointArgs = {"--tables", "--year", "2025", "--lat",
                                             "45.5",     "--lon",  "-73.6"};
const std::vector<std::string> kBatchArgs = {"--tables", "--year", "2025",
                                             "--batch",  "--jobs", "1"};
const std::vector<std::string> kParallelBatchArgs = {"--tables", "--year", "2025",
                                                     "--batch",  "--jobs", "2"};
const char* const kOutputFailed = "norvane-calc: writing the output failed";
const char* const kResultsFailed = "norvane-calc: writing the results failed";
const char* const kInputFailed = "norvane-calc: reading standard input failed";

const IoCase kCases[] = {
    {"help into a full disk", {"--help"}, Input::Nothing, Output::Full, 3, kOutputFailed},
    {"help into a closed pipe", {"--help"}, Input::Nothing, Output::ClosedPipe, 3, kOutputFailed},
    {"one point into a full disk", kPointArgs, Input::Nothing, Output::Full, 3, kOutputFailed},
    {"one point into a closed pipe", kPointArgs, Input::Nothing, Output::ClosedPipe, 3,
     kOutputFailed},
    {"a batch into a full disk", kBatchArgs, Input::ManyPoints, Output::Full, 3, kResultsFailed},
    {"a batch into a closed pipe", kBatchArgs, Input::ManyPoints, Output::ClosedPipe, 3,
     kResultsFailed},
    {"a batch that can write", kBatchArgs, Input::ManyPoints, Output::Null, 0, ""},
    {"a batch from a directory", kBatchArgs, Input::Directory, Output::Null, 3, kInputFailed},
    {"a batch on two threads into a full disk", kParallelBatchArgs, Input::ManyPoints, Output::Full,
     3, kResultsFailed},
    {"a batch on two threads into a closed pipe", kParallelBatchArgs, Input::ManyPoints,
     Output::ClosedPipe, 3, kResultsFailed},
    {"a batch on two threads that can write", kParallelBatchArgs, Input::ManyPoints, Output::Null,
     0, ""},
    {"a batch on two threads from a directory", kParallelBatchArgs, Input::Directory, Output::Null,
     3, kInputFailed},
    {"a batch under a file-size limit", kBatchArgs, Input::ManyPoints, Output::SizeLimited, 3,
     "norvane-calc: writing the results failed: File too large"},
    {"a batch on two threads under a file-size limit", kParallelBatchArgs, Input::ManyPoints,
     Output::SizeLimited, 3, "norvane-calc: writing the results failed: File too large"},
    {"a CSV grid under a file-size limit",
     {"--tables", "--year", "2025", "--grid", "--step", "1", "-o", "grid.csv"},
     Input::Nothing,
     Output::SizeLimited,
     3,
     "norvane-calc: writing grid.csv failed: File too large"},
    {"a GeoTIFF grid under a file-size limit",
     {"--tables", "--year", "2025", "--grid", "--step", "1", "-o", "grid.tif"},
     Input::Nothing,
     Output::SizeLimited,
     3,
     "norvane-calc: writing grid.tif failed: File too large"},
    {"isogonic lines under a file-size limit",
     {"--tables", "--year", "2025", "--isogonic", "--step", "1", "-o", "lines.gpkg"},
     Input::Nothing,
     Output::SizeLimited,
     3,
     "norvane-calc: writing lines.gpkg failed: File too large"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CalcIoTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<IoCase>& info) {
                             std::string name;
                             for (const char* c = info.param.What; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
