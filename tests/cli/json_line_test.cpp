// json_line_test.cpp - the JSON line writer against nlohmann::json's dump of the same members.
#include "bearing_output.h"
#include "elements_output.h"
#include "json_line.h"
#include "json_text.h"
#include "real48.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace norvane::calc {
namespace {

std::string OursOfString(const std::string& s) {
    std::string text;
    JsonLine(text).Open().String("k", s).Close();
    return text;
}

std::string TheirsOfString(const std::string& s) {
    nlohmann::ordered_json j;
    j["k"] = s;
    return JsonText(j);
}

TEST(JsonLine, StringsAsNlohmannEscapesThem) {
    const std::vector<std::string> cases{"",
                                         "plain",
                                         "quote \" and backslash \\",
                                         "tab\tnew\nline\rfeed\fback\b",
                                         std::string("nul\0byte", 8),
                                         "\x01\x1f\x7f",
                                         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8d",
                                         "lone \xff byte",
                                         "cut \xe2\x82",
                                         "overlong \xc0\xaf",
                                         "surrogate \xed\xa0\x80",
                                         "beyond \xf4\x90\x80\x80",
                                         "\xc3"};
    for (const std::string& s : cases)
        EXPECT_EQ(OursOfString(s), TheirsOfString(s)) << s;
}

// Random bytes, mostly ASCII with some high ones, so that valid and invalid UTF-8 both occur.
TEST(JsonLine, SeededBytesAsNlohmannWritesThem) {
    std::mt19937 rng(27);
    std::uniform_int_distribution<int> length(0, 12), byte(0, 255), pick(0, 3);
    for (int i = 0; i < 20000; ++i) {
        std::string s;
        for (int n = length(rng); n > 0; --n)
            s += static_cast<char>(pick(rng) == 0 ? byte(rng) : 32 + byte(rng) % 95);
        ASSERT_EQ(OursOfString(s), TheirsOfString(s));
    }
}

TEST(JsonLine, AnObjectOfEveryKindOfMember) {
    std::string text;
    JsonLine line(text);
    line.Open()
        .String("status", "0")
        .Number("D", -13.841234567890123)
        .Number("H", 18221.7)
        .Number("dD", std::optional<double>())
        .Number("sigma_I", std::optional<double>(0.2))
        .Null("B_r")
        .Strings("warnings", {"caution", "extrapolated"})
        .Strings("none", {})
        .Open("model")
        .String("file", "WMM2025.COF")
        .Whole("degree", 12)
        .Number("epoch", 2025.0)
        .Close()
        .Raw("raw", "[1,2]")
        .Close();
    nlohmann::ordered_json j;
    j["status"] = "0";
    j["D"] = -13.841234567890123;
    j["H"] = 18221.7;
    j["dD"] = nullptr;
    j["sigma_I"] = 0.2;
    j["B_r"] = nullptr;
    j["warnings"] = std::vector<std::string>{"caution", "extrapolated"};
    j["none"] = std::vector<std::string>{};
    j["model"]["file"] = "WMM2025.COF";
    j["model"]["degree"] = 12;
    j["model"]["epoch"] = 2025.0;
    j["raw"] = nlohmann::ordered_json::parse("[1,2]");
    EXPECT_EQ(text, JsonText(j));
}

// The batch's members: the record's values, the elements (some undefined, one not a number),
// the warnings and the bearings, as ResultJson and AddBearingJson give them through nlohmann.
TEST(JsonLine, ResultMembersAreResultJsonsText) {
    FieldElements e;
    e.D = -13.841234567890123, e.I = 61.5, e.H = 18221.745, e.X = 17692.1, e.Y = -4359.2;
    e.Z = 33554.5, e.F = std::nan(""), e.XDot = 7.25, e.YDot = -0.1, e.ZDot = 1e-7;
    e.HDot = 12.0, e.FDot = -3.5e-5, e.GV = 170.25;
    e.GridZone = "UTM 18N", e.Convergence = 1.5, e.GridDeclination = -15.341234567890123;
    e.Warnings = {"caution", "extrapolated"};
    TFieldResult record{};
    record.Status = '0';
    ASSERT_TRUE(TryStore(-13.8, record.Variation) && TryStore(17692.1, record.BX) &&
                TryStore(-4359.2, record.BY) && TryStore(33554.5, record.BZ) &&
                TryStore(-38000.25, record.BR) && TryStore(-1.5, record.BTheta) &&
                TryStore(-4359.2, record.BPhi));
    Bearings b{};
    b.True = 90, b.Magnetic = 103.841234567890123, b.Grid = 88.5;
    const TFieldResult* const records[] = {nullptr, &record};
    const FieldElements* const allElements[] = {nullptr, &e};
    for (const TFieldResult* r : records)
        for (const FieldElements* elements : allElements)
            for (const std::optional<Bearings>& bearings :
                 {std::optional<Bearings>(), std::optional<Bearings>(b)}) {
                std::string text;
                JsonLine line(text);
                line.Open();
                AddResultMembers(line, "0", r, elements);
                AddBearingMembers(line, bearings);
                line.Close();
                nlohmann::ordered_json j = ResultJson("0", r, elements);
                AddBearingJson(j, bearings);
                EXPECT_EQ(text, JsonText(j));
            }
}

} // namespace
} // namespace norvane::calc
