// model_call_test.cpp - one ZELKORC call: statuses, the model cache, the epoch from the file name.
#include "call_arguments.h"
#include "library_call.h"
#include "model_call.h"
#include "model_fixture.h"
#include "real48.h"
#include "record_hex.h"
#include "scratch_files.h"
#include "zelkorc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace norvane {
namespace {

using test::Call;
using test::Coefficient;
using test::FreshDirectory;
using test::Hex;
using test::ModelFixture;
using test::ModelText;
using test::Table;
using test::Value;
using test::WriteFile;

const std::string kModelA = ModelText({{Table::G, 1, 0, -30000}});
const std::string kModelB =
    ModelText({{Table::G, 1, 0, -25000}, {Table::G, 1, 1, -2000}, {Table::H, 1, 1, 5000}});

// The record as a model of the given text gives it, from a path never used before.
std::string FreshResult(const std::string& text, const char* date = "01/01/2000") {
    return Hex(Call(ModelFixture(text), date, 40, 20, 0));
}

// A file whose first 29 lines are those of model B and whose 30th does not read.
std::string BrokenAfterBlockTwo() {
    std::string text = kModelB;
    text.replace(29 * 106 + 8, 8, "  bad   ");
    return text;
}

TEST(ModelCallStatus, StatusTable) {
    const std::string dir = FreshDirectory();
    WriteFile(dir + "GOOD2000.MD", kModelA);
    WriteFile(dir + "BAD2000.MD", BrokenAfterBlockTwo());
    WriteFile(dir + "SHORT2000.MD", kModelA.substr(0, 51 * 106));
    WriteFile(dir + "IGRFABCD.MD", kModelA);
    WriteFile(dir + "IGRF1995.TXT", kModelA);
    WriteFile(dir + "95.MD", kModelA);
    std::filesystem::create_directory(dir + "DIR2000.MD");
    std::filesystem::create_symlink(dir + "GOOD2000.MD", dir + "LINK2000.MD");
    std::filesystem::create_symlink(dir + "NONE2000.MD", dir + "DANGLING2000.MD");
    std::filesystem::create_symlink(dir + "DIR2000.MD", dir + "DIRLINK2000.MD");
    const struct {
        std::string path;
        const char* date;
        char status;
    } cases[] = {
        {dir + "GOOD2000.MD", "01/01/2000", '0'},
        {dir + "LINK2000.MD", "01/01/2000", '0'}, // a link to a regular file
        {dir + ".hidden", "01/01/2000", '1'},     // no such file
        {dir + "NONE2000.MD", "01/01/2000", '1'},
        {dir + "DIR2000.MD", "01/01/2000", '1'},     // a directory
        {dir + "DIRLINK2000.MD", "01/01/2000", '1'}, // a link to one
        {dir + "DANGLING2000.MD", "01/01/2000", '1'},
        {"/dev/null", "01/01/2000", '1'}, // a device
        {"", "01/01/2000", '1'},
        {dir + "BAD2000.MD", "01/01/2000", '2'},
        {dir + "SHORT2000.MD", "01/01/2000", '2'}, // 51 lines
        {dir + "GOOD2000.MD", "02/30/2000", '3'},  // 30 February
        {dir + "GOOD2000.MD", "1/1/2000/", '3'},
        {dir + "GOOD2000.MD", "", '3'},
        {dir + "IGRFABCD.MD", "01/01/2000", '3'},  // letters for the epoch year
        {dir + "IGRF1995.TXT", "01/01/2000", '3'}, // "995." is no year
        {dir + "95.MD", "01/01/2000", '3'},        // "95.M"
    };
    for (const auto& c : cases) {
        const TFieldResult r = Call(c.path, c.date, 40, 20, 0);
        EXPECT_EQ(r.Status, c.status) << c.path << " on " << c.date;
    }
}

// On '1', '2' and '3' only Status is written: the rest keeps what the storage held.
TEST(ModelCallStatus, FailuresWriteOnlyTheStatus) {
    const std::string good = ModelFixture(kModelA);
    const struct {
        std::string path;
        const char* date;
        char status;
    } cases[] = {
        {FreshDirectory() + "NONE2000.MD", "01/01/2000", '1'},
        {ModelFixture(BrokenAfterBlockTwo()), "01/01/2000", '2'},
        {good, "13/13/2000", '3'},
    };
    for (const auto& c : cases) {
        const TFieldResult r = Call(c.path, c.date, 40, 20, 0, 0xA5);
        EXPECT_EQ(r.Status, c.status);
        unsigned char rest[42];
        std::memset(rest, 0xA5, sizeof rest);
        EXPECT_EQ(std::memcmp(reinterpret_cast<const unsigned char*>(&r) + 1, rest, sizeof rest), 0)
            << "status " << c.status;
    }
    const TFieldResult r = Call(good, "01/01/2000", 40, 20, 0, 0xA5);
    EXPECT_EQ(r.Status, '0');
    EXPECT_EQ(Hex(r), FreshResult(kModelA)) << "success writes every field";
}

TEST(ModelCallStatus, ReadsAPathOfAll256BytesAsIts255) {
    std::string dir = FreshDirectory();
    const std::string name = "LONG2000.MD";
    dir += std::string(255 - dir.size() - 1 - name.size(), 'd') + "/";
    std::filesystem::create_directory(dir);
    const std::string path = dir + name;
    ASSERT_EQ(path.size(), 255u);
    WriteFile(path, kModelA);
    TDateArg date{};
    std::strcpy(date.Text, "01/01/2000");
    TModelArg model;
    std::memcpy(model.Text, path.data(), 255);
    model.Text[255] = 'X'; // no zero byte anywhere
    TFieldResult r{};
    RunModelCall(r, date, test::R48(40), test::R48(20), test::R48(0), model);
    EXPECT_EQ(r.Status, '0');
    EXPECT_EQ(Hex(r), FreshResult(kModelA));
}

TEST(ModelCache, AnUnchangedPathIsNotReadAgain) {
    const std::string path = ModelFixture(kModelA);
    const std::string first = Hex(Call(path, "01/01/2000", 40, 20, 0));
    WriteFile(path, kModelB);
    EXPECT_EQ(Hex(Call(path, "01/01/2000", 40, 20, 0)), first);
    EXPECT_NE(FreshResult(kModelB), first);
}

TEST(ModelCache, ADeletedFileIsMissingAndComesBackWithoutBeingRead) {
    const std::string path = ModelFixture(kModelA);
    const std::string first = Hex(Call(path, "01/01/2000", 40, 20, 0));
    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_EQ(Call(path, "01/01/2000", 40, 20, 0).Status, '1');
    WriteFile(path, kModelB);
    EXPECT_EQ(Hex(Call(path, "01/01/2000", 40, 20, 0)), first);
}

TEST(ModelCache, AnotherSpellingOfThePathIsReadAgain) {
    const std::string dir = FreshDirectory();
    std::filesystem::create_directory(dir + "Models");
    std::filesystem::create_directory_symlink(dir + "Models", dir + "models");
    WriteFile(dir + "Models/TEST2000.MD", kModelA);
    const std::string first = Hex(Call(dir + "Models/TEST2000.MD", "01/01/2000", 40, 20, 0));
    WriteFile(dir + "Models/TEST2000.MD", kModelB);
    const std::string b = FreshResult(kModelB);
    EXPECT_EQ(Hex(Call(dir + "models/TEST2000.MD", "01/01/2000", 40, 20, 0)), b) << "letter case";
    EXPECT_EQ(Hex(Call(dir + "Models/TEST2000.MD", "01/01/2000", 40, 20, 0)), b)
        << "back to the first spelling: read again too";
    WriteFile(dir + "Models/TEST2000.MD", kModelA);
    EXPECT_EQ(Hex(Call(dir + "Models//TEST2000.MD", "01/01/2000", 40, 20, 0)), first)
        << "another path to the same file";
}

// A load that fails part-way leaves the tables and the loaded path as they were.
TEST(ModelCache, AFailedLoadKeepsTheModelLoadedBefore) {
    const std::string good = ModelFixture(kModelA);
    const std::string first = Hex(Call(good, "01/01/2000", 40, 20, 0));
    const std::string broken = ModelFixture(BrokenAfterBlockTwo());
    EXPECT_EQ(Call(broken, "01/01/2000", 40, 20, 0).Status, '2');
    EXPECT_EQ(Hex(Call(good, "01/01/2000", 40, 20, 0)), first);
    // The failed path is tried again, and loads once it reads.
    const std::string b = FreshResult(kModelB);
    WriteFile(broken, kModelB);
    EXPECT_EQ(Hex(Call(broken, "01/01/2000", 40, 20, 0)), b);
}

// A file that had to be loaded is kept even when the date then does not read.
TEST(ModelCache, TheModelIsKeptWhenTheDateFails) {
    const std::string a = FreshResult(kModelA);
    const std::string path = ModelFixture(kModelA);
    EXPECT_EQ(Call(path, "02/30/2000", 40, 20, 0).Status, '3');
    WriteFile(path, kModelB);
    EXPECT_EQ(Hex(Call(path, "01/01/2000", 40, 20, 0)), a);
}

// YearsSinceEpoch, seen through a model whose only coefficient is the rate GDot[1][0] = 1:
// BTheta is then proportional to it.
double YearsSinceEpoch(const std::string& name, const char* date) {
    const std::string unit = ModelFixture(ModelText({{Table::G, 1, 0, 1}}), "UNIT2000.MD");
    const std::string rate = ModelFixture(ModelText({{Table::GDot, 1, 0, 1}}), name);
    const TFieldResult r = Call(rate, date, 0, 0, 0);
    EXPECT_EQ(r.Status, '0') << name << " " << date;
    return Value(r.BTheta) / Value(Call(unit, "01/01/2000", 0, 0, 0).BTheta);
}

TEST(ModelCallEpoch, YearsFromTheEpochInTheFileName) {
    const struct {
        const char* name;
        const char* date;
        double years;
    } cases[] = {
        {"IGRF1995.MD", "07/01/1995", 181 / 365.25},
        {"IGRF1995.MD", "01/01/1995", 0},
        {"IGRF1995.MD", "01/01/1994", -365 / 365.25},
        {"WMM2020.MD", "3/1/2024", (4 * 365 + 1 + 31 + 29) / 365.25},
        {"IGRF1995.MD", "07/01/95", 181 / 365.25},
        {"X2000.MD", "01/01/2001", 366 / 365.25},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(YearsSinceEpoch(c.name, c.date), c.years, 1e-9) << c.name << " " << c.date;
}

TEST(ModelCallEpoch, TwoNumberDatesAreInTheCurrentYear) {
    const std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    const std::string name = "M" + std::to_string(local.tm_year + 1900) + ".MD";
    EXPECT_NEAR(YearsSinceEpoch(name, "1/31"), 30 / 365.25, 1e-9);
}

// The existence test once per block: a file removed during a block is noticed at the next block
// (its tables, loaded already, answer until then), a missing file is tested at every call, and a
// path that changes within the block is tested anew. On every call, it is noticed at once.
TEST(ModelCallExistence, OncePerBlockOrOnEachCall) {
    const std::string a = ModelFixture(kModelA);
    const std::string b = ModelFixture(kModelB);
    const std::string goneA = a + ".gone";
    TDateArg date{};
    std::strcpy(date.Text, "01/01/2000");
    const auto call = [&](ModelCallState& state, const std::string& path, ExistenceTest test) {
        TModelArg model{};
        std::memcpy(model.Text, path.data(), path.size());
        TFieldResult r;
        state.Existence = test;
        RunModelCall(state, r, date, test::R48(40), test::R48(20), test::R48(0), model);
        return r.Status;
    };
    ModelCallState block, each;
    EXPECT_EQ(call(block, a, ExistenceTest::OncePerBlock), '0');
    EXPECT_EQ(call(each, a, ExistenceTest::EachCall), '0');
    std::filesystem::rename(a, goneA);
    EXPECT_EQ(call(block, a, ExistenceTest::OncePerBlock), '0'); // within the block
    EXPECT_EQ(call(each, a, ExistenceTest::EachCall), '1');
    EXPECT_EQ(call(block, b, ExistenceTest::OncePerBlock), '0'); // another path: tested
    EXPECT_EQ(call(block, a, ExistenceTest::OncePerBlock), '1');
    NewExistenceBlock(block);
    EXPECT_EQ(call(block, a, ExistenceTest::OncePerBlock), '1');
    std::filesystem::rename(goneA, a);
    EXPECT_EQ(call(block, a, ExistenceTest::OncePerBlock), '0'); // a missing file: tested again
    std::filesystem::rename(a, goneA);
    EXPECT_EQ(call(block, a, ExistenceTest::OncePerBlock), '0');
    NewExistenceBlock(block);
    EXPECT_EQ(call(block, a, ExistenceTest::OncePerBlock), '1');
}

} // namespace
} // namespace norvane
