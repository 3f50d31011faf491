// norvane_calc_test.cpp - norvane-calc run as a program: its output, its errors and exit codes.
#include "run_command.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using norvane::test::RunResult;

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
        return norvane::test::RunCommand(command);
    }

    fs::path dir_;
};

const std::string kPoint =
    "--tables --model IGRF --year 2025 --date 06/15/2025 --lat 45.5 --lon -73.6 "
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
         {"--tables --model igrf --year 2027 --date 2025-06-15 --lat 45:30.0N --lon 73:36W",
          "--model-file '" NORVANE_MODELS_DIR "/IGRF2025.MD' --date=06/15/2025 --lat=45:30N "
          "--lon=-73.6 --elev=0.0"}) {
        const RunResult r = Run(args);
        EXPECT_EQ(r.Exit, 0) << args << "\n" << r.Out;
        EXPECT_EQ(r.Out, expected) << args;
    }
}

TEST_F(CalcTest, IsoDatesFollowTheRegionalOrderAndTheDecimalSeparatorTheDisplay) {
    Intl("sShortDate=dd.MM.yyyy\nsDate=.\nsDecimal=,\n");
    const RunResult iso = Run("--tables --year 2025 --date 2025-06-15 --lat 45.5 --lon -73.6");
    ASSERT_EQ(iso.Exit, 0) << iso.Out;
    EXPECT_NE(iso.Out.find("Variation       13,7 W\n"), std::string::npos) << iso.Out;
    EXPECT_EQ(Run("--tables --year 2025 --date 15.06.2025 --lat 45.5 --lon -73.6").Out, iso.Out);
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
        ExitCase{"--version", 0, "norvane-calc " NORVANE_VERSION "\n"},
        ExitCase{"--lat 45 --version", 0, "norvane-calc " NORVANE_VERSION "\n"},
        ExitCase{"--lat 45", 2, "--lat and --lon are required"},
        ExitCase{"--lat 91 --lon 0", 2, "--lat '91' is not a latitude"},
        ExitCase{"--lat 45 --lon 73:61W", 2, "--lon '73:61W' is not a longitude"},
        ExitCase{"--lat 45 --lon 0 --elev high", 2, "--elev 'high' is not a number"},
        ExitCase{"--lat 45 --lon 0 --model XYZ", 2,
                 "unknown model 'XYZ': the models are IGRF, WMM and WMMHR"},
        ExitCase{"--lat 45 --lon 0 --year 202", 2, "--year must be a four-digit year"},
        ExitCase{"--lat 45 --lon 0 --date 06/15/20255", 2, "more than 10 characters"},
        ExitCase{"--tables --lat 45 --lon 0 --year 1890", 1, "Model file invalid (status 1)"},
        ExitCase{"--lat 45 --lon 0 --model-file /nonexistent/IGRF2025.MD", 1,
                 "Model file invalid (status 1)"},
        ExitCase{"--tables --lat 45 --lon 0 --year 2025 --date 02/30/2025", 1,
                 "Data error (status 3)"},
        ExitCase{"--lat 45 --lon 0 --jobs 2", 2, "--jobs applies to --batch, --grid"},
        ExitCase{"--batch --jobs 0", 2, "--jobs must be a number of threads from 1 to 1024"}));

// Dates and heights the model cannot answer for: refused where nothing can be computed, warned
// of where the model is extrapolated or left its stated heights.
struct HonestCase {
    const char* Name;
    const char* Args;
    const char* Input; // standard input, for --batch
    int Exit;
    const char* Says;    // in the output or on standard error
    const char* SaysNot; // nowhere in either; may be empty
};

void PrintTo(const HonestCase& c, std::ostream* os) {
    *os << c.Name;
}

class HonestOutput : public CalcTest, public ::testing::WithParamInterface<HonestCase> {};

TEST_P(HonestOutput, RefusesOrWarns) {
    const HonestCase& c = GetParam();
    const RunResult r = Run(c.Args, c.Input);
    EXPECT_EQ(r.Exit, c.Exit) << r.Out;
    EXPECT_NE(r.Out.find(c.Says), std::string::npos) << r.Out;
    if (*c.SaysNot != '\0') {
        EXPECT_EQ(r.Out.find(c.SaysNot), std::string::npos) << r.Out;
    }
}

#define POINT "--tables --lat 45 --lon 0 "
#define FULL_POINT "--lat 45 --lon 0 "
#define WMM25 "--model WMM --year 2025 --date 2025-06-15 "
INSTANTIATE_TEST_SUITE_P(
    Cases, HonestOutput,
    ::testing::Values(
        HonestCase{"iso_year_50", POINT "--date 0050-06-15", "", 2,
                   "--date '0050-06-15' names the year 50: a year before 100 cannot be given", ""},
        HonestCase{"decimal_year_50", POINT "--date 0050.5", "", 2, "names the year 50", ""},
        HonestCase{"iso_year_0", POINT "--date 0000-01-01", "", 2, "names the year 0", ""},
        HonestCase{"batch_year_50", "--tables --year 2025 --batch",
                   "0050-06-15,45,0,0\n2025-06-15,45,0,0\n", 1, "\ninput,,,,,,,\n0,", ""},
        HonestCase{"elev_in_the_core", POINT "--elev -6378.16", "", 2,
                   "--elev must be a number of kilometres above -6000 and up to 1000000, not "
                   "'-6378.16'",
                   ""},
        HonestCase{"elev_far_out", POINT "--elev 1e30", "", 2, "up to 1000000, not '1e30'", ""},
        HonestCase{"batch_elev", "--tables --year 2025 --batch", "2025-06-15,45,0,-6000\n", 1,
                   "\ninput,,,,,,,\n", ""},
        HonestCase{"extrapolated_plain", POINT "--year 2025 --date 1950-06-01", "", 0,
                   "norvane-calc: warning: extrapolated (the date 06/01/1950 lies outside the "
                   "five years of ",
                   ""},
        HonestCase{"year_follows_date", POINT "--date 1950-06-01", "", 0, "Variation", "warning"},
        HonestCase{"year_follows_date_elements", POINT "--date 1950-06-01 --elements", "", 0,
                   "Warnings                none", ""},
        HonestCase{"before_igrf", POINT "--date 1850-06-01 --json", "", 0, "\"extrapolated\"", ""},
        HonestCase{"wmm_above_its_heights", POINT WMM25 "--elev 850.5", "", 0,
                   "norvane-calc: warning: outside the model's height range (850.5 km; WMM is "
                   "stated for -1 to 850 km)",
                   ""},
        HonestCase{"wmm_at_its_top", POINT WMM25 "--elev 850", "", 0, "Variation", "warning"},
        HonestCase{"wmm_below_its_heights", POINT WMM25 "--elev -1.5 --elements", "", 0,
                   "outside the model's height range", "warning:"},
        HonestCase{"wmm_json", POINT WMM25 "--elev 900 --json", "", 0,
                   "\"outside the model's height range\"", ""},
        HonestCase{"wmm_batch", "--tables --model WMM --year 2025 --batch --elements",
                   "2025-06-15,45,0,900\n", 0, ",outside the model's height range\n", ""},
        HonestCase{"full_model_extrapolated_plain",
                   FULL_POINT "--coefficients WMM2025.COF --date 2019-01-01", "", 0,
                   "norvane-calc: warning: extrapolated (the date 2019-01-01 lies outside the "
                   "years of WMM2025.COF)",
                   ""},
        HonestCase{"full_model_within_its_years",
                   FULL_POINT "--coefficients WMM2025.COF --date 2026-01-01", "", 0, "Variation",
                   "warning"},
        HonestCase{"igrf_states_none", POINT "--year 2025 --date 2025-06-15 --elev 5000", "", 0,
                   "Variation", "warning"},
        // The models by name, at full degree, and what they refuse.
        HonestCase{"default_is_igrf14", FULL_POINT "--date 2025-06-15 --json", "", 0,
                   "\"file\": \"IGRF14.shc\"", "sigma_D\": 0"},
        HonestCase{"wmmhr_by_name", FULL_POINT "--model wmmhr --date 2025-06-15T12:00Z --json", "",
                   0, "\"degree\": 133", ""},
        HonestCase{"model_file_beside_the_program", FULL_POINT "--model-file WMM2025.COF --json",
                   "", 0, "\"file\": \"WMM2025.COF\"", ""},
        HonestCase{"unknown_model", FULL_POINT "--model EMM", "", 2,
                   "unknown model 'EMM': the models are IGRF, WMM and WMMHR", ""},
        HonestCase{"tables_with_a_cof", FULL_POINT "--tables --model-file WMM2025.COF", "", 2,
                   "--tables evaluates the library's .MD files only", ""},
        HonestCase{"year_with_igrf14", FULL_POINT "--year 2020", "", 2,
                   "--year does not apply to IGRF", ""},
        HonestCase{"both_file_options",
                   FULL_POINT "--model-file WMM2025.COF --coefficients WMM2025.COF", "", 2,
                   "another name for --model-file", ""},
        HonestCase{"time_zone_that_does_not_read", FULL_POINT "--date 2025-06-15T12:00+2", "", 2,
                   "time zone '+2'", "Variation"},
        // --verbose: what the values come from, on standard error, for either engine.
        HonestCase{"verbose_point", FULL_POINT "--date 2025-06-15T12:00Z --verbose", "", 0,
                   "norvane-calc: model IGRF 14, IGRF14.shc, epoch 2025.0, degree 13, sha256 ", ""},
        HonestCase{"verbose_tables",
                   POINT "--year 2025 --date 2025-06-15 --elev 100 --elev-unit m "
                         "--verbose",
                   "", 0, "; date 2025-06-15; elevation 100 m above the ellipsoid", ""},
        HonestCase{"verbose_batch", "--batch --model WMMHR --verbose", "2025-06-15,1,1,0\n", 0,
                   "norvane-calc: model WMMHR-2025, WMMHR2025.COF, epoch 2025.0, degree 133", ""},
        // A time that does not read: "input", told once with the first such line's number.
        HonestCase{"batch_time_that_does_not_read", "--batch",
                   "2025-06-15,45,0,0\n2025-06-15T24:00,45,0,0\n2025-06-15T9:00,45,0,0\n", 1,
                   "norvane-calc: line 2: '2025-06-15T24:00' holds the time '24:00'", "line 3"},
        HonestCase{"batch_time_with_a_zone", "--batch --model WMM",
                   "2025-06-15T23:30-02:00,45,0,0\n", 0, "\n0,", "input"}),
    [](const ::testing::TestParamInfo<HonestCase>& info) { return std::string(info.param.Name); });
#undef POINT
#undef FULL_POINT
#undef WMM25

TEST_F(CalcTest, BatchStreamsOneLinePerInputAndFailsWhenAnyLineFails) {
    const RunResult good = Run("--tables --year 2025 --batch", "2025-06-15,45.5,-73.6,0\n"
                                                               "06/15/2025,45:30N,73:36W,0\n");
    ASSERT_EQ(good.Exit, 0) << good.Out;
    EXPECT_EQ(good.Out, "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz\n"
                        "0,-13.7,-49745.2,-18091.1,-4444.2,18258.1,-4444.2,49684.2\n"
                        "0,-13.7,-49745.2,-18091.1,-4444.2,18258.1,-4444.2,49684.2\n");

    const RunResult bad =
        Run("--tables --year 2025 --batch", "x,1,1,0\n1,2\n2025-06-15,45.5,-73.6,0\n");
    EXPECT_EQ(bad.Exit, 1);
    EXPECT_NE(bad.Out.find("3,,,,,,,\ninput,,,,,,,\n0,-13.7,"), std::string::npos) << bad.Out;
    EXPECT_NE(bad.Out.find("2 line(s) failed"), std::string::npos) << bad.Out;
}

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Three thousand lines over several chunks of work: points over the globe and the dates of the
// model, with headers, bad fields, empty lines, CR line ends, a date that does not exist, a line
// far beyond the longest taken, and a last line without its line end.
std::string MixedBatchInput() {
    std::string in = "date,lat,lon,elev\n";
    for (int i = 0; i < 3000; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "2025-%02d-%02d,%.4f,%.4f,%d%s\n", 1 + i % 12, 1 + i % 28,
                      -89.5 + (i * 37 % 1800) / 10.0, -180 + (i * 53 % 3600) / 10.0, i % 7 * 100,
                      i % 5 == 0 ? "\r" : "");
        in += line;
        if (i % 997 == 0)
            in += "x,1,1,0\n\n02/30/2025,1,1,0\nDATE,LAT,LON,ELEV\n";
        if (i == 1500)
            in += "2025-06-15," + std::string(5000, '1') + ",0,0\n";
    }
    return in + "2025-06-15,45.5,-73.6,0";
}

TEST_F(CalcTest, BatchGivesTheSameBytesWhateverTheNumberOfJobs) {
    const std::string input = MixedBatchInput();
    for (const std::string mode : {"", "--precise", "--elements", "--json"}) {
        const RunResult one = Run("--tables --year 2025 --batch --jobs 1 " + mode, input);
        EXPECT_EQ(one.Exit, 1) << mode; // the bad lines fail
        ASSERT_GT(Lines(one.Out).size(), 3000u) << mode;
        for (const char* jobs : {"3", "8"}) {
            const RunResult many =
                Run("--tables --year 2025 --batch --jobs " + std::string(jobs) + " " + mode, input);
            EXPECT_EQ(many.Exit, one.Exit) << mode << " --jobs " << jobs;
            EXPECT_TRUE(many.Out == one.Out)
                << mode << " --jobs " << jobs << ": the output differs";
        }
    }
    const RunResult empty = Run("--tables --year 2025 --batch --jobs 4", "");
    EXPECT_EQ(empty.Exit, 0);
    EXPECT_EQ(empty.Out, "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz\n");
}

const std::string kPolarPoint = "--tables --model WMM --year 2020 --date 2020.0 --lat 80 --lon 0";

TEST_F(CalcTest, ElementsListsEveryElementTheRatesTheGridAndTheWarnings) {
    const RunResult r = Run(kPolarPoint + " --elements");
    ASSERT_EQ(r.Exit, 0) << r.Out;
    for (const char* line :
         {"  Declination D           -1.28\u00b0 (1\u00b017\u2032 W)\n",
          "  Inclination I           83.14\u00b0 (83\u00b008\u2032 down)\n",
          "  Horizontal intensity H  6572.0 nT\n", "  Total intensity F       54999.6 nT\n",
          "Annual change\n", "  dD/dt                   0.511\u00b0/yr (30.6\u2032/yr)\n",
          "  dX/dt                   -16.2 nT/yr\n",
          "  Grid variation GV       -1.28\u00b0 (1\u00b017\u2032 W)\n",
          "  Grid zone               UTM 31N\n", "  Warnings                none\n"})
        EXPECT_NE(r.Out.find(line), std::string::npos) << line << "\n" << r.Out;
    // Outside the file's five years, and near the magnetic pole.
    const RunResult late =
        Run("--tables --model WMM --year 2020 --date 2026-01-01 --lat 86.5 --lon 150 --elements");
    ASSERT_EQ(late.Exit, 0) << late.Out;
    EXPECT_NE(late.Out.find("  Warnings                compass unreliable; extrapolated\n"),
              std::string::npos)
        << late.Out;
    EXPECT_NE(late.Out.find("  Grid zone               UPS N\n"), std::string::npos);
}

TEST_F(CalcTest, DecimalYearsAreTheDayThatHoldsTheInstant) {
    Intl("sShortDate=dd.MM.yyyy\nsDate=.\n");
    const std::string point = " --lat 45.5 --lon -73.6 --tables --model WMM --year 2020";
    const RunResult decimal = Run("--date 2022.5" + point);
    ASSERT_EQ(decimal.Exit, 0) << decimal.Out;
    EXPECT_EQ(decimal.Out, Run("--date 02.07.2022" + point).Out);
    EXPECT_NE(decimal.Out, Run("--date 01.07.2022" + point).Out);
}

TEST_F(CalcTest, BatchElementsAppendTheColumnsInTheirOrder) {
    const RunResult r = Run("--tables --model WMM --year 2020 --batch --elements",
                            "2020.0,80,0,0\n2020-01-01,0,120,0\nx,1,1,0\n2020.0,95,0,0\n");
    EXPECT_EQ(r.Exit, 1) << r.Out;
    const std::vector<std::string> lines = Lines(r.Out);
    ASSERT_GE(lines.size(), 5u) << r.Out;
    EXPECT_EQ(lines[0], "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz,D,I,H,X,Y,Z,F,dD_dt,dI_dt,"
                        "dH_dt,dX_dt,dY_dt,dZ_dt,dF_dt,GV,grid_zone,grid_declination,warnings");
    EXPECT_EQ(lines[1], "0,-1.3,-54613.0,-6507.4,-146.3,6570.3,-146.3,54605.5,-1.27592,83.13727,"
                        "6571.951,6570.322,-146.339,54605.513,54999.569,0.51082,0.02343,-17.487,"
                        "-16.178,58.968,42.946,40.548,-1.27592,UTM 31N,1.67859,");
    // On the equator GV is empty.
    EXPECT_NE(lines[2].find(",,UTM 51N,"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "3" + std::string(25, ','));
    EXPECT_EQ(lines[4], "input" + std::string(25, ','));
}

TEST_F(CalcTest, JsonForOnePointAndJsonLinesForABatch) {
    const RunResult one = Run(kPolarPoint + " --json");
    ASSERT_EQ(one.Exit, 0) << one.Out;
    const nlohmann::json j = nlohmann::json::parse(one.Out);
    EXPECT_EQ(j["status"], "0");
    EXPECT_NEAR(j["D"].get<double>(), -1.28, 0.005);
    EXPECT_NEAR(j["dY_dt"].get<double>(), 59.0, 0.05);
    EXPECT_EQ(j["grid_zone"], "UTM 31N");
    EXPECT_EQ(j["warnings"], nlohmann::json::array());
    EXPECT_DOUBLE_EQ(j["GV"].get<double>(), j["D"].get<double>());
    for (const char* key : {"Variation", "B_r",   "BTheta", "B_Phi", "Bx",
                            "By",        "Bz",    "I",      "H",     "X",
                            "Y",         "Z",     "F",      "dD_dt", "dI_dt",
                            "dH_dt",     "dX_dt", "dZ_dt",  "dF_dt", "grid_declination"})
        EXPECT_TRUE(j[key].is_number()) << key;

    const RunResult batch = Run("--tables --model WMM --year 2020 --batch --json",
                                "date,lat,lon,elev\n2020.0,0,120,0\n02/30/2020,1,1,0\n");
    EXPECT_EQ(batch.Exit, 1) << batch.Out;
    const std::vector<std::string> lines = Lines(batch.Out);
    ASSERT_GE(lines.size(), 2u) << batch.Out;
    const nlohmann::json first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["status"], "0");
    EXPECT_TRUE(first["GV"].is_null());
    EXPECT_EQ(nlohmann::json::parse(lines[1]), nlohmann::json::parse(R"({"status":"3"})"));

    const RunResult missing = Run("--tables --model WMM --year 1990 --lat 1 --lon 1 --json");
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Out.find(R"({"status":"1"})"), std::string::npos) << missing.Out;
}

} // namespace
