// option_table_test.cpp - norvane-calc's option table: the request it reads from command lines,
// its refusals, and the usage and manual page written from it.
#include "option_help.h"
#include "option_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace norvane::calc;

namespace {

std::optional<Request> Read(const std::vector<std::string>& args, std::string& error) {
    return ReadRequest(args, norvane::RegionalSettings{}, error);
}

struct AcceptedCase {
    std::vector<std::string> Args;
    Mode Which;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) {
    for (const std::string& a : c.Args)
        *os << a << ' ';
}

class AcceptedTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedTest, GivesTheModesRequest) {
    std::string error;
    const auto r = Read(GetParam().Args, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->Which, GetParam().Which);
    EXPECT_FALSE(r->Model.Path.empty());
    EXPECT_GE(r->Jobs, 1);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, AcceptedTest,
    ::testing::Values(
        AcceptedCase{{"--lat", "1", "--lon", "-73.6"}, Mode::Point},
        AcceptedCase{{"--lat=1", "--lon=2", "--precise", "--model", "wmm", "--year", "2020"},
                     Mode::Point},
        AcceptedCase{{"--batch", "--model-file", "/x/IGRF2025.MD", "--jobs", "3"}, Mode::Batch},
        AcceptedCase{{"--grid", "--output", "x.tif", "--date", "2025-01-01"}, Mode::Grid},
        AcceptedCase{{"--isogonic", "-o", "x.gpkg", "--interval=0.001"}, Mode::Isogonic}));

struct RefusedCase {
    std::vector<std::string> Args;
    const char* Says;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    for (const std::string& a : c.Args)
        *os << a << ' ';
}

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, SaysWhy) {
    std::string error;
    const auto r = Read(GetParam().Args, error);
    EXPECT_FALSE(r);
    EXPECT_NE(error.find(GetParam().Says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RefusedTest,
    ::testing::Values(
        RefusedCase{{"--help", "--bogus"}, "unknown option '--bogus'"},
        RefusedCase{{"stray"}, "unexpected argument 'stray'"},
        RefusedCase{{"--lat", "1"}, "--lat and --lon are required"},
        RefusedCase{{"--lat", "1", "--lon"}, "option '--lon' needs a value"},
        RefusedCase{{"--lat", "1", "--lat", "2", "--lon", "3"}, "option '--lat' given twice"},
        RefusedCase{{"-o", "a.tif", "--output", "b.tif", "--grid"},
                    "option '--output' given twice"},
        RefusedCase{{"--precise=yes", "--lat", "1", "--lon", "2"}, "'--precise' takes no value"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--model-file", "f", "--year", "2020"},
                    "--model-file cannot be combined with --model or --year"},
        RefusedCase{{"--batch", "--lat", "1"}, "--lat applies to one point and --series only"},
        RefusedCase{{"--batch", "--date", "2025-01-01"},
                    "--date applies to one point, --grid, --isogonic, --contours, --zones and "
                    "--table only"},
        RefusedCase{{"--grid", "--lat", "1", "--lon", "2", "-o", "x.tif"},
                    "--lat and --lon do not apply to --grid"},
        RefusedCase{{"--batch", "--grid", "-o", "x.tif"}, "--batch and --grid cannot be combined"},
        RefusedCase{{"--grid", "--interval", "5", "-o", "x.tif"},
                    "--interval applies to --isogonic and --contours only"},
        RefusedCase{{"--isogonic"}, "need -o FILE"},
        RefusedCase{{"--poles", "--from", "2000", "--to", "2001", "--force", "-o", "x.csv"},
                    "--force applies to --grid, --isogonic, --contours and --zones only"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--model", "XYZ"},
                    "unknown model 'XYZ': the models are IGRF, WMM and WMMHR"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--year", "0x20"}, "four-digit year, not '0x20'"},
        RefusedCase{{"--lat", "91", "--lon", "2"}, "--lat '91' is not a latitude"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--elev", "1,5"}, "'1,5' is not a number"},
        RefusedCase{{"--batch", "--jobs", "1025"}, "from 1 to 1024, not '1025'"},
        RefusedCase{{"--batch", "--jobs", "2x"}, "from 1 to 1024, not '2x'"},
        RefusedCase{{"--isogonic", "-o", "x.gpkg", "--interval", "nan"}, "'nan' is not a number"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--elev", "-6000"},
                    "--elev must be a number of kilometres above -6000 and up to 1000000, not "
                    "'-6000'"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--elev", "1000000.001"}, "not '1000000.001'"},
        RefusedCase{{"--grid", "-o", "x.tif", "--elev", "-6378.16"}, "above -6000"},
        RefusedCase{{"--coefficients", "WMM2025.COF", "--lat", "1", "--lon", "2", "--elev",
                     "-6000001", "--elev-unit", "m"},
                    "--elev must lie above -6000 km and up to 1000000 km, not '-6000001' m"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--date", "0050-06-15"},
                    "--date '0050-06-15' names the year 50: a year before 100 cannot be given"},
        RefusedCase{{"--grid", "-o", "x.tif", "--date", "0000.5"}, "names the year 0"},
        RefusedCase{{"--grid", "-o", "x.tif", "--step", "0"}, "--step"},
        RefusedCase{{"--grid", "-o", "x.tif", "--region", "1/2/3"}, "W/E/S/N"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--model-file", ""}, "1 to 255 characters"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--coefficients", "W.COF", "--model", "WMM"},
                    "--coefficients cannot be combined"},
        RefusedCase{{"--zones", "-o", "x.gpkg", "--height-ref", "msl"},
                    "--height-ref msl: the charts take heights above the ellipsoid only"},
        RefusedCase{{"--tables", "--zones", "-o", "x.gpkg", "--elev-unit", "m"},
                    "--height-ref and --elev-unit apply to the tables with one point, --batch, "
                    "--grid and --isogonic only"},
        RefusedCase{{"--tables", "--lat", "1", "--lon", "2", "--model-file", "x.COF"},
                    "--tables evaluates the library's .MD files only"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--year", "2020"},
                    "--year does not apply to IGRF"},
        RefusedCase{
            {"--lat", "1", "--lon", "2", "--coefficients", "W.COF", "--model-file", "W.COF"},
            "--coefficients is another name for --model-file"},
        RefusedCase{{"--grid", "-o", "x.tif", "--tables", "--uncertainty"},
                    "--uncertainty needs an official model at its full degree"},
        RefusedCase{
            {"--lat", "1", "--lon", "2", "--coefficients", "W.COF", "--height-ref", "geoid"},
            "ellipsoid or msl"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--coefficients", "W.COF", "--elev-unit", "mi"},
                    "km, m or ft"},
        RefusedCase{{"--batch", "--coefficients", "W.COF", "--uncertainty"},
                    "--uncertainty applies to --grid only"},
        RefusedCase{{"--contours", "dd", "-o", "x.gpkg"}, "--contours must name an element"},
        RefusedCase{{"--contours", "F", "--interval", "-3", "-o", "x.gpkg"}, "above 0"},
        RefusedCase{{"--poles", "--from", "2025", "--to", "2026"}, "--poles needs --from"},
        RefusedCase{{"--poles", "--from", "2025", "--to", "2026", "--step", "0", "-o", "p.csv"},
                    "--step must be a number of years"},
        RefusedCase{{"--series", "--from", "2025", "--to", "2026", "--lat", "1"},
                    "--series needs --from, --to, --lat and --lon"},
        RefusedCase{{"--zones", "--region", "0/1/0/1", "-o", "z.gpkg"},
                    "--region applies to --grid, --isogonic and --contours only"},
        RefusedCase{{"--zones", "--poles", "-o", "z.gpkg"}, "cannot be combined"},
        RefusedCase{{"--lat", "1", "--lon", "2", "--bearing-from", "true"},
                    "--bearing-from applies with --bearing only"},
        // A wrong value is reported before the rules between the options.
        RefusedCase{{"--lat", "1", "--lon", "2", "--from", "north"},
                    "--from must be true, magnetic or grid"}));

TEST(OptionTableTest, ValuesAreReadIntoTheRequest) {
    std::string error;
    const auto r =
        Read({"--lat", "-45", "--lon", "-73:36", "--elev=-0.5", "--date", "2025-06-15"}, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->Latitude, -45.0L);
    EXPECT_NEAR(static_cast<double>(r->Longitude), -73.6, 1e-9);
    EXPECT_EQ(r->Elevation, -0.5L);
    EXPECT_EQ(r->DateText, "06/15/2025"); // the default settings' order

    const auto grid = Read({"--isogonic", "-o", "x.gpkg"}, error);
    ASSERT_TRUE(grid) << error;
    EXPECT_EQ(grid->Layout.Columns, 361); // the whole globe at one degree
    EXPECT_EQ(grid->Layout.Rows, 181);
    EXPECT_EQ(grid->Interval, 10);
}

// Without --year the model file is that of the date's year, rounded down to a multiple of 5 and
// within the shipped years; --year is taken as given.
TEST(OptionTableTest, TheModelYearFollowsTheDate) {
    const struct {
        std::vector<std::string> Model;
        const char* Date;
        const char* File;
    } cases[] = {
        {{}, "1953-11-30", "/IGRF1950.MD"},
        {{}, "1850.5", "/IGRF1900.MD"},
        {{}, "9999-12-31", "/IGRF2025.MD"},
        {{"--model", "WMM"}, "2000-01-01", "/WMM2010.MD"},
        {{"--model", "wmm"}, "2024-12-31", "/WMM2020.MD"},
        {{"--year", "1991"}, "2025-06-15", "/IGRF1990.MD"},
        {{"--year", "1890"}, "2025-06-15", "/IGRF1890.MD"},
        {{}, "06/15/1961", "/IGRF1960.MD"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.Model;
        args.insert(args.end(), {"--tables", "--lat", "1", "--lon", "2", "--date", c.Date});
        std::string error;
        const auto r = Read(args, error);
        ASSERT_TRUE(r) << error;
        EXPECT_TRUE(r->ModelPath.ends_with(c.File)) << c.Date << ": " << r->ModelPath;
    }
}

// Without a model option the model is IGRF-14 at its full degree, whatever the date; --model
// names the official files, the WMM's by the date.
TEST(OptionTableTest, TheOfficialModelsAtFullDegreeByDefault) {
    const struct {
        std::vector<std::string> Model;
        const char* File;
    } cases[] = {{{}, "/IGRF14.shc"},
                 {{"--model", "igrf"}, "/IGRF14.shc"},
                 {{"--model", "WMM"}, "/WMM2015.COF"},
                 {{"--model", "wmmhr"}, "/WMMHR2025.COF"}};
    for (const auto& c : cases) {
        std::vector<std::string> args = c.Model;
        args.insert(args.end(), {"--lat", "1", "--lon", "2", "--date", "2017-03-01T12:00Z"});
        std::string error;
        const auto r = Read(args, error);
        ASSERT_TRUE(r) << error;
        EXPECT_EQ(r->Model.Kind, norvane::model::Engine::FullDegree);
        EXPECT_TRUE(r->Model.Path.ends_with(c.File)) << r->Model.Path;
        EXPECT_EQ(r->Coefficients, r->Model.Path);
        EXPECT_TRUE(r->ModelPath.empty());
    }
}

// The heights the geometry takes are kilometres, whatever unit --elev is given in.
TEST(OptionTableTest, TheElevationRangeIsInKilometresWhateverTheUnit) {
    for (const char* unit : {"m", "ft"}) {
        std::string error;
        const auto r = Read({"--coefficients", "WMM2025.COF", "--lat", "1", "--lon", "2", "--elev",
                             "-7000", "--elev-unit", unit},
                            error);
        ASSERT_TRUE(r) << unit << ": " << error;
        EXPECT_EQ(r->Elevation, -7000.0L);
    }
}

TEST(OptionTableTest, HelpAndVersionSkipTheModeChecks) {
    std::string error;
    for (const auto& args : {std::vector<std::string>{"--help", "--lat", "1"},
                             std::vector<std::string>{"--grid", "-h"},
                             std::vector<std::string>{"--version", "--batch", "--lat", "1"}}) {
        const auto r = Read(args, error);
        ASSERT_TRUE(r) << error;
        EXPECT_TRUE(r->Help || r->Version);
    }
}

TEST(OptionTableTest, EveryOptionHasItsNamesHelpAndAModeInTheUsage) {
    const std::string usage = UsageText();
    for (const OptionSpec& o : OptionTable()) {
        EXPECT_NE(o.Modes, 0u) << o.Name;
        EXPECT_FALSE(o.Help.empty()) << o.Name;
        EXPECT_NE(usage.find("  " + std::string(o.Name)), std::string::npos) << o.Name;
        if (!o.Alias.empty()) {
            EXPECT_NE(usage.find(", " + std::string(o.Alias)), std::string::npos) << o.Alias;
        }
    }
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 96u) << line;
}

// The manual page's option list is the table's: after a change to the table, rewrite it with
// norvane-calc-manual packaging/man/norvane-calc.1.in.
// A rule naming an option the table does not hold, or holding in no mode, would never refuse.
TEST(OptionTableTest, EveryRuleNamesOptionsOfTheTable) {
    const auto known = [](std::string_view name) {
        for (const OptionSpec& o : OptionTable())
            if (o.Name == name)
                return true;
        return false;
    };
    for (const OptionRule& rule : RuleTable()) {
        SCOPED_TRACE(std::string(rule.Option));
        EXPECT_TRUE(known(rule.Option));
        EXPECT_TRUE(known(rule.Others[0]));
        EXPECT_TRUE(rule.Others[1].empty() || known(rule.Others[1]));
        EXPECT_NE(rule.Modes, 0u);
        EXPECT_NE(rule.Message.find(rule.Option), std::string_view::npos);
    }
}

TEST(OptionTableTest, TheManualPageListsTheTablesOptions) {
    std::ifstream in(NORVANE_MANUAL_PAGE, std::ios::binary);
    ASSERT_TRUE(in) << NORVANE_MANUAL_PAGE;
    std::stringstream page;
    page << in.rdbuf();
    ASSERT_NE(page.str().find(kManualOptionsBegin), std::string::npos);
    EXPECT_EQ(WithManualOptions(page.str()), page.str())
        << "run: build/bin/norvane-calc-manual packaging/man/norvane-calc.1.in";
}

} // namespace
