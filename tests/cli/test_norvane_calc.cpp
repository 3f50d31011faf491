// test_norvane_calc.cpp - norvane-calc run as a program: its output, its errors and exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int Exit;
    std::string Out; // standard output and standard error together
};

// Runs the program with the given arguments (a shell fragment) and the regional settings of an
// INI file holding intl (empty: the defaults m/d/yy, '/', '.').
class CalcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Parameterised test names hold a '/', so the directory takes a counter instead.
        static int count = 0;
        dir_ = fs::temp_directory_path() /
               ("norvane-calc-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::create_directories(dir_);
        Intl("");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Intl(const std::string& keys) { std::ofstream(dir_ / "intl.ini") << "[intl]\n" << keys; }

    RunResult Run(const std::string& args, const std::string& input = "") {
        const fs::path in = dir_ / "in.csv";
        std::ofstream(in) << input;
        const std::string command = "NORVANE_INTL='" + (dir_ / "intl.ini").string() + "' '" +
                                    NORVANE_CALC + "' " + args + " < '" + in.string() + "' 2>&1";
        std::FILE* p = popen(command.c_str(), "r");
        RunResult r{-1, {}};
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            r.Out.append(buffer, n);
        const int status = pclose(p);
        r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    fs::path dir_;
};

const std::string kPoint = "--model IGRF --year 2025 --date 06/15/2025 --lat 45.5 --lon -73.6 "
                           "--elev 0";

TEST_F(CalcTest, OnePointPrintsTheSevenCaptionedValuesAsTheWindowShowsThem) {
    const RunResult r = Run(kPoint);
    ASSERT_EQ(r.Exit, 0) << r.Out;
    EXPECT_EQ(r.Out, "Variation       13.7 W\n"
                     "B_r           -49745.2\n"
                     "BTheta        -18091.1\n"
                     "B_Phi          -4444.2\n"
                     "Bx             18258.1\n"
                     "By             -4444.2\n"
                     "Bz             49684.2\n");
}

TEST_F(CalcTest, OtherSpellingsOfTheSamePointGiveTheSameOutput) {
    const std::string expected = Run(kPoint).Out;
    for (const char* args :
         {"--model igrf --year 2027 --date 2025-06-15 --lat 45:30.0N --lon 73:36W",
          "--model-file '" NORVANE_MODELS_DIR "/IGRF2025.MD' --date=06/15/2025 --lat=45:30N "
          "--lon=-73.6 --elev=0.0"}) {
        const RunResult r = Run(args);
        EXPECT_EQ(r.Exit, 0) << args << "\n" << r.Out;
        EXPECT_EQ(r.Out, expected) << args;
    }
}

TEST_F(CalcTest, IsoDatesFollowTheRegionalOrderAndTheDecimalSeparatorTheDisplay) {
    Intl("sShortDate=dd.MM.yyyy\nsDate=.\nsDecimal=,\n");
    const RunResult iso = Run("--year 2025 --date 2025-06-15 --lat 45.5 --lon -73.6");
    ASSERT_EQ(iso.Exit, 0) << iso.Out;
    EXPECT_NE(iso.Out.find("Variation       13,7 W\n"), std::string::npos) << iso.Out;
    EXPECT_EQ(Run("--year 2025 --date 15.06.2025 --lat 45.5 --lon -73.6").Out, iso.Out);
}

TEST_F(CalcTest, PreciseAddsTheFullValues) {
    const RunResult r = Run(kPoint + " --precise");
    ASSERT_EQ(r.Exit, 0) << r.Out;
    EXPECT_NE(r.Out.find("Variation       13.7 W  -13.68"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("By             -4444.2  -4444.15"), std::string::npos) << r.Out;
}

struct ExitCase {
    const char* Args;
    int Exit;
    const char* Says;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.Args;
}

class CalcExitTest : public CalcTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CalcExitTest, ExitCodeAndMessage) {
    const RunResult r = Run(GetParam().Args);
    EXPECT_EQ(r.Exit, GetParam().Exit) << r.Out;
    EXPECT_NE(r.Out.find(GetParam().Says), std::string::npos) << r.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcExitTest,
    ::testing::Values(
        ExitCase{"--help", 0, "Exit status: 0"}, ExitCase{"--bogus", 2, "unknown option '--bogus'"},
        ExitCase{"--lat 45", 2, "--lat and --lon are required"},
        ExitCase{"--lat 91 --lon 0", 2, "--lat '91' is not a latitude"},
        ExitCase{"--lat 45 --lon 73:61W", 2, "--lon '73:61W' is not a longitude"},
        ExitCase{"--lat 45 --lon 0 --elev high", 2, "--elev 'high' is not a number"},
        ExitCase{"--lat 45 --lon 0 --model XYZ", 2, "--model must be IGRF or WMM"},
        ExitCase{"--lat 45 --lon 0 --year 202", 2, "--year must be a four-digit year"},
        ExitCase{"--lat 45 --lon 0 --date 06/15/20255", 2, "more than 10 characters"},
        ExitCase{"--lat 45 --lon 0 --year 1890", 1, "Model file invalid (status 1)"},
        ExitCase{"--lat 45 --lon 0 --model-file /nonexistent/IGRF2025.MD", 1,
                 "Model file invalid (status 1)"},
        ExitCase{"--lat 45 --lon 0 --year 2025 --date 02/30/2025", 1, "Data error (status 3)"}));

TEST_F(CalcTest, BatchStreamsOneLinePerInputAndFailsWhenAnyLineFails) {
    const RunResult good = Run("--year 2025 --batch", "2025-06-15,45.5,-73.6,0\n"
                                                      "06/15/2025,45:30N,73:36W,0\n");
    ASSERT_EQ(good.Exit, 0) << good.Out;
    EXPECT_EQ(good.Out, "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz\n"
                        "0,-13.7,-49745.2,-18091.1,-4444.2,18258.1,-4444.2,49684.2\n"
                        "0,-13.7,-49745.2,-18091.1,-4444.2,18258.1,-4444.2,49684.2\n");

    const RunResult bad = Run("--year 2025 --batch", "x,1,1,0\n1,2\n2025-06-15,45.5,-73.6,0\n");
    EXPECT_EQ(bad.Exit, 1);
    EXPECT_NE(bad.Out.find("3,,,,,,,\ninput,,,,,,,\n0,-13.7,"), std::string::npos) << bad.Out;
    EXPECT_NE(bad.Out.find("2 line(s) failed"), std::string::npos) << bad.Out;
}

} // namespace
