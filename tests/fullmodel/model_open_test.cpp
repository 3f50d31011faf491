// model_open_test.cpp - malformed coefficient files: each refused with its file and
// line named, and nothing of it used.
#include "model_file_error.h"
#include "model_open.h"

#include <gtest/gtest.h>

#include <string>

namespace norvane::fullmodel {
namespace {

const std::string kCofHeader = "    2020.0            WMM-2020     12/10/2019\n";
const std::string kCofBody = "  1  0  -29404.5       0.0        6.7        0.0\n"
                             "  1  1   -1450.7    4652.9        7.7      -25.1\n"
                             "  2  0   -2500.0       0.0      -11.5        0.0\n"
                             "  2  1    2982.0   -2991.6       -7.1      -30.2\n"
                             "  2  2    1677.0    -734.6       -2.2      -23.9\n";
const std::string kCofEnd = "999999999999999999999999999999999999999999999999\n"
                            "999999999999999999999999999999999999999999999999\n";
const std::string kShcHeader = "# T\n1 1 2 2 1 2000.0 2005.0\n 2000.0 2005.0\n";
const std::string kShcBody = "1 0 -29619.4 -29554.63\n1 1 -1728.2 -1669.05\n1 -1 5186.1 5077.99\n";

struct Case {
    const char* Name;
    std::string FileName;
    std::string Text;
    int Line;           // the line named in the error (0: none)
    const char* Reason; // a part of the reason
};

class MalformedFile : public ::testing::TestWithParam<Case> {};

TEST_P(MalformedFile, IsRefusedNamingTheFileAndLine) {
    const Case& c = GetParam();
    try {
        FieldModelFromText(c.Text, c.FileName);
        FAIL() << "read without an error";
    } catch (const ModelFileError& e) {
        EXPECT_EQ(e.File(), c.FileName);
        EXPECT_EQ(e.Line(), c.Line) << e.what();
        EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind(c.FileName + ":", 0), 0u) << e.what();
    }
}

std::string Without(std::string text, const std::string& part) {
    return text.erase(text.find(part), part.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFile,
    ::testing::Values(
        Case{"CofEmpty", "a.COF", "", 0, "empty"},
        Case{"CofTruncated", "a.COF", kCofHeader + kCofBody, 6, "truncated"},
        Case{"CofTruncatedMidDegree", "a.COF",
             kCofHeader + kCofBody.substr(0, kCofBody.rfind("  2  2")) + kCofEnd, 6,
             "degree 2 stops at order 1"},
        Case{"CofMissingDegree", "a.COF",
             kCofHeader + Without(kCofBody, "  2  0   -2500.0       0.0      -11.5        0.0\n") +
                 kCofEnd,
             4, "expected degree 2 order 0"},
        Case{"CofJunkValue", "a.COF",
             kCofHeader + "  1  0  -29404.5       0.0        6.7        x\n" + kCofEnd, 2,
             "not a number"},
        Case{"CofJunkLine", "a.COF", kCofHeader + "<html>\n" + kCofEnd, 2, "found 1 fields"},
        Case{"CofHeaderTooShort", "a.COF", "2020.0 WMM-2020\n" + kCofBody + kCofEnd, 1,
             "EPOCH NAME DATE"},
        Case{"CofHeaderNotAYear", "a.COF", "WMM-2020 2020.0 12/10/2019\n" + kCofBody + kCofEnd, 1,
             "not a year"},
        Case{"CofMillionDegrees", "a.COF",
             kCofHeader + kCofBody + "1000000 0 1.0 0.0 0.0 0.0\n" + kCofEnd, 7,
             "expected degree 3 order 0"},
        Case{"CofTextAfterEnd", "a.COF", kCofHeader + kCofBody + kCofEnd + "  3  0 1 0 0 0\n", 9,
             "after the end"},
        Case{"CofNoCoefficients", "a.COF", kCofHeader + kCofEnd, 2, "no coefficients"},
        Case{"ShcNoHeader", "a.shc", "# only a comment\n", 1, "no header"},
        Case{"ShcMillionDegrees", "a.shc", "1 1000000 2 2 1\n 2000.0 2005.0\n" + kShcBody, 1,
             "highest degree"},
        Case{"ShcClaimsMoreThanItHolds", "a.shc", "1 2000 2 2 1\n 2000.0 2005.0\n" + kShcBody, 5,
             "degree 2 order 0 is missing"},
        Case{"ShcMillionTimes", "a.shc", "1 1 1000000 2 1\n 2000.0 2005.0\n" + kShcBody, 1,
             "number of times"},
        Case{"ShcSplineOrder", "a.shc", "1 1 2 4 1\n 2000.0 2005.0\n" + kShcBody, 1,
             "piecewise linear"},
        Case{"ShcTimesDisagree", "a.shc", "1 1 2 2 1\n 2000.0 2005.0 2010.0\n" + kShcBody, 2,
             "claims 2 times"},
        Case{"ShcTimesBackwards", "a.shc", "1 1 2 2 1\n 2005.0 2000.0\n" + kShcBody, 2,
             "must increase"},
        Case{"ShcTruncated", "a.shc", kShcHeader + kShcBody.substr(0, kShcBody.rfind("1 -1")), 5,
             "degree 1 order -1 is missing"},
        Case{"ShcShortRow", "a.shc", kShcHeader + "1 0 -29619.4\n", 4, "found 3 fields"},
        Case{"ShcJunk", "a.shc", kShcHeader + "1 0 -29619.4 junk\n", 4, "not a number"},
        Case{"ShcOutOfRange", "a.shc", kShcHeader + "2 0 1 1\n", 4, "outside degrees"},
        Case{"ShcTwice", "a.shc", kShcHeader + kShcBody + "1 1 0 0\n", 7, "appears twice"},
        Case{"WrongEnding", "a.txt", kCofHeader + kCofBody + kCofEnd, 0, "must end in"},
        // Cut short: inside the end line, inside the last number, a line without its last field.
        Case{"CofCutInTheEndLine", "a.COF",
             kCofHeader + kCofBody + kCofEnd.substr(0, kCofEnd.size() - 3), 8, "no line end"},
        Case{"CofCutInALastNumber", "a.COF", kCofHeader + kCofBody.substr(0, kCofBody.size() - 3),
             6, "no line end"},
        Case{"CofLineWithoutItsLastField", "a.COF",
             kCofHeader + "  1  0  -29404.5       0.0        6.7\n" + kCofEnd, 2, "found 5 fields"},
        Case{"ShcCutInTheLastNumber", "a.shc", kShcHeader + kShcBody.substr(0, kShcBody.size() - 3),
             6, "no line end"},
        Case{"ShcLineWithAFieldTooMany", "a.shc", kShcHeader + "1 0 -29619.4 -29554.63 1.0\n", 4,
             "found 5 fields"},
        // Coefficients no field of the Earth has.
        Case{"CofHugeCoefficient", "a.COF", kCofHeader + "  1  0  1e308 0.0 6.7 0.0\n" + kCofEnd, 2,
             "g(1,0) = 1e+308 nT"},
        Case{"CofHugeH", "a.COF",
             kCofHeader + "  1  0  -29404.5 0.0 6.7 0.0\n  1  1  -1450.7 -1e300 7.7 -25.1\n" +
                 kCofEnd,
             3, "h(1,1) = -1e+300 nT lies beyond 1e+06 nT"},
        Case{"CofHugeRate", "a.COF", kCofHeader + "  1  0  -29404.5 0.0 200000 0.0\n" + kCofEnd, 2,
             "gdot(1,0) = 200000 nT/yr lies beyond 100000 nT/yr"},
        Case{"ShcHugeCoefficient", "a.shc",
             kShcHeader + "1 0 -29619.4 -29554.63\n1 1 -1728.2 -1669.05\n1 -1 5186.1 2e6\n", 6,
             "h(1,1) = 2e+06 nT"},
        Case{"ShcHugeRate", "a.shc",
             kShcHeader + "1 0 -29619.4 970000\n1 1 -1728.2 -1669.05\n1 -1 5186.1 5077.99\n", 4,
             "the rate of g(1,0)"},
        // A name that is no UTF-8 text.
        Case{"CofHeaderNotUtf8", "a.COF", "2020.0 WMM-\xff 12/10/2019\n" + kCofBody + kCofEnd, 1,
             "UTF-8"},
        Case{"CofHeaderOverlongUtf8", "a.COF",
             "2020.0 WMM-\xc0\xaf 12/10/2019\n" + kCofBody + kCofEnd, 1, "UTF-8"},
        Case{"ShcNameNotUtf8", "a.shc", "# T\xed\xa0\x80\n" + kShcHeader.substr(4) + kShcBody, 1,
             "UTF-8"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(OpenFieldModel, AMissingFileIsNamed) {
    try {
        OpenFieldModel("/nonexistent/WMM.COF");
        FAIL();
    } catch (const ModelFileError& e) {
        EXPECT_EQ(e.File(), "/nonexistent/WMM.COF");
    }
}

TEST(OpenFieldModel, AWellFormedFileReads) {
    EXPECT_EQ(FieldModelFromText(kCofHeader + kCofBody + kCofEnd, "a.cof")->Degree, 2);
    EXPECT_EQ(FieldModelFromText(kShcHeader + kShcBody, "a.SHC")->Degree, 1);
}

} // namespace
} // namespace norvane::fullmodel
