// model_lookup_test.cpp - the model file and engine each request names, and the requests
// refused.
#include "model_lookup.h"

#include "scratch_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace norvane::model {
namespace {

const std::string kDir = "/opt/norvane/";

// A request built field by field.
struct Req {
    ModelRequest R;
    Req& Name(const char* name) { return R.Name = name, *this; }
    Req& Year(int year) { return R.Year = year, *this; }
    Req& File(const char* file) { return R.File = file, *this; }
    Req& Tables() { return R.Tables = true, *this; }
    Req& DateYear(int year) { return R.DateYear = year, *this; }
    operator ModelRequest() const { return R; }
};

struct Chosen {
    const char* Label;
    ModelRequest Request;
    Engine Kind;
    std::string Path;
};

class ChooseModelChooses : public ::testing::TestWithParam<Chosen> {};

TEST_P(ChooseModelChooses, NamesTheFileAndItsEngine) {
    const Chosen& c = GetParam();
    std::string error;
    const auto choice = ChooseModel(c.Request, kDir, error);
    ASSERT_TRUE(choice) << error;
    EXPECT_EQ(choice->Kind, c.Kind);
    EXPECT_EQ(choice->Path, c.Path);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ChooseModelChooses,
    ::testing::Values(
        Chosen{"DefaultIsIgrf14", Req(), Engine::FullDegree, kDir + "IGRF14.shc"},
        Chosen{"IgrfInAnyCase", Req().Name("igrf").DateYear(1950), Engine::FullDegree,
               kDir + "IGRF14.shc"},
        Chosen{"WmmOfTheDate", Req().Name("WMM").DateYear(2017), Engine::FullDegree,
               kDir + "WMM2015.COF"},
        Chosen{"WmmOfTheYear", Req().Name("wmm").Year(2023).DateYear(2027), Engine::FullDegree,
               kDir + "WMM2020.COF"},
        Chosen{"WmmBeforeItsFirstEpoch", Req().Name("WMM").DateYear(1990), Engine::FullDegree,
               kDir + "WMM2010.COF"},
        Chosen{"WmmAfterItsLastEpoch", Req().Name("WMM").DateYear(2031), Engine::FullDegree,
               kDir + "WMM2025.COF"},
        Chosen{"Wmmhr", Req().Name("WMMHR").DateYear(2026), Engine::FullDegree,
               kDir + "WMMHR2025.COF"},
        Chosen{"WmmhrOfItsYear", Req().Name("WMMHR").Year(2027), Engine::FullDegree,
               kDir + "WMMHR2025.COF"},
        Chosen{"TablesOfTheDate", Req().Tables().DateYear(2027), Engine::Tables,
               kDir + "IGRF2025.MD"},
        Chosen{"TablesWithinTheShippedYears", Req().Name("WMM").Tables().DateYear(2003),
               Engine::Tables, kDir + "WMM2010.MD"},
        Chosen{"TablesOfAYearAsGiven", Req().Name("IGRF").Year(1897).Tables(), Engine::Tables,
               kDir + "IGRF1895.MD"},
        Chosen{"MdFileIsTables", Req().File("/data/IGRF2020.MD"), Engine::Tables,
               "/data/IGRF2020.MD"},
        Chosen{"MdFileWithTables", Req().File("/data/x.md").Tables(), Engine::Tables, "/data/x.md"},
        Chosen{"CofFileAtFullDegree", Req().File("/data/WMM2020.cof"), Engine::FullDegree,
               "/data/WMM2020.cof"},
        Chosen{"ShcFileAtFullDegree", Req().File("/data/IGRF13.SHC"), Engine::FullDegree,
               "/data/IGRF13.SHC"}),
    [](const auto& info) { return std::string(info.param.Label); });

struct Refused {
    const char* Label;
    ModelRequest Request;
    const char* Says;
};

class ChooseModelRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ChooseModelRefuses, SaysWhy) {
    const Refused& c = GetParam();
    std::string error;
    EXPECT_FALSE(ChooseModel(c.Request, kDir, error));
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ChooseModelRefuses,
    ::testing::Values(
        Refused{"UnknownNameListsTheKnownOnes", Req().Name("EMM"),
                "unknown model 'EMM': the models are IGRF, WMM and WMMHR"},
        Refused{"YearWithIgrf14", Req().Name("IGRF").Year(2020), "--year does not apply to IGRF"},
        Refused{"YearBeyondTheWmm", Req().Name("WMM").Year(2035), "shipped for 2010 to 2029"},
        Refused{"YearBeforeWmmhr", Req().Name("WMMHR").Year(2020), "for 2025 only"},
        Refused{"WmmhrHasNoTables", Req().Name("WMMHR").Tables(), "WMMHR has no .MD tables"},
        Refused{"TablesWithACofFile", Req().File("WMM2025.COF").Tables(),
                "--tables evaluates the library's .MD files only"},
        Refused{"TablesWithAnShcFile", Req().File("x/IGRF14.shc").Tables(),
                "--tables evaluates the library's .MD files only"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(ChooseModel, NeedsTheModelDirectoryForANameOnly) {
    std::string error;
    EXPECT_FALSE(ChooseModel(Req().Name("WMM"), "", error));
    EXPECT_NE(error.find("--model-file"), std::string::npos);
    EXPECT_TRUE(ChooseModel(Req().File("a.COF"), "", error));
}

// A bare name: the working directory first, then beside the program, for every kind of file.
TEST(FindModelFile, LooksInTheWorkingDirectoryThenBesideTheProgram) {
    const std::string work = test::FreshDirectory();
    const std::string beside = test::FreshDirectory();
    for (const char* name : {"A2020.MD", "B.COF", "C.shc"})
        test::WriteFile(beside + name, "x");
    test::WriteFile(work + "B.COF", "x");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(work);
    EXPECT_EQ(FindModelFile("A2020.MD", beside), beside + "A2020.MD");
    EXPECT_EQ(FindModelFile("B.COF", beside), "B.COF");
    EXPECT_EQ(FindModelFile("C.shc", beside), beside + "C.shc");
    EXPECT_EQ(FindModelFile("D.shc", beside), "D.shc");
    EXPECT_EQ(FindModelFile("./C.shc", beside), "./C.shc");
    std::filesystem::current_path(before);
}

} // namespace
} // namespace norvane::model
