// model_file_test.cpp - the number rules and the reader of model coefficient files.
#include "finishes_within.h"
#include "model_file.h"
#include "model_fixture.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace norvane {
namespace {

using test::Coefficient;
using test::ModelText;
using test::Table;

TEST(ReadNumberField, AcceptsTheNumberRules) {
    struct Case {
        const char* field;
        char separator;
        double value;
    } const cases[] = {
        {"     0.0", '.', 0.0},    {"-30000.0", '.', -30000.0},
        {"  1234.5", '.', 1234.5}, {"+3.", '.', 3.0},
        {".5", '.', 0.5},          {"-.25", '.', -0.25},
        {".", '.', 0.0},           {"7", '.', 7.0},
        {" 1E3 ", '.', 1000.0},    {"1e-2", '.', 0.01},
        {"2.5E+1", '.', 25.0},     {"1E", '.', 1.0},
        {"1e-", '.', 1.0},         {"1,5", ',', 1.5},
        {"  -2,25 ", ',', -2.25},  {"1E-9999", '.', 0.0},
        {"00012.0", '.', 12.0},
    };
    for (const Case& c : cases) {
        const auto v = ReadNumberField(c.field, c.separator);
        ASSERT_TRUE(v) << '"' << c.field << '"';
        EXPECT_EQ(*v, c.value) << '"' << c.field << '"';
    }
}

TEST(ReadNumberField, RejectsEverythingElse) {
    struct Case {
        const char* field;
        char separator;
    } const cases[] = {
        {"", '.'},      {"        ", '.'}, {"-", '.'},     {"+-1", '.'},      {"1.2.3", '.'},
        {"1,5", '.'},   {"1.5", ','},      {"E5", '.'},    {"1 2", '.'},      {"1.0x", '.'},
        {"0x10", '.'},  {"1d5", '.'},      {"1E5.0", '.'}, {"9E999999", '.'}, {"\t1.0", '.'},
        {"1e+-2", '.'}, {"- 1", '.'},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadNumberField(c.field, c.separator)) << '"' << c.field << '"';
}

// The lines of a model text, each without its line end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const auto& line : lines)
        text += line + end;
    return text;
}

const std::string kModel = ModelText({{Table::G, 1, 0, -29404.8},
                                      {Table::G, 12, 12, -0.5},
                                      {Table::H, 1, 1, 4652.5},
                                      {Table::GDot, 1, 0, 5.7},
                                      {Table::HDot, 12, 11, -25.1}});

bool Load(const std::string& text, char separator, TModelCoefficients& out) {
    std::memset(&out, 0, sizeof out);
    return ReadModelFile(test::ModelFixture(text).c_str(), separator, out);
}

void ExpectTheModel(const TModelCoefficients& t) {
    EXPECT_EQ(t.G[1][0], -29404.8);
    EXPECT_EQ(t.G[12][12], -0.5);
    EXPECT_EQ(t.H[1][1], 4652.5);
    EXPECT_EQ(t.GDot[1][0], 5.7);
    EXPECT_EQ(t.HDot[12][11], -25.1);
    EXPECT_EQ(t.G[2][0], 0.0);
}

TEST(ReadModelFile, ReadsTheFourBlocksInOrder) {
    TModelCoefficients t;
    ASSERT_TRUE(Load(kModel, '.', t));
    ExpectTheModel(t);
}

// Variants of the model text that still read, with the same values.
TEST(ReadModelFile, LayoutsThatRead) {
    auto lines = Lines(kModel);
    ASSERT_EQ(lines.size(), 52u);
    std::string afterThe52nd = kModel + "garbage that is never read\r\nx\r\n";
    std::string endOfFileMark = kModel + "\x1A" + "garbage after the end of the file";
    auto longLines = lines;
    longLines[5] += std::string(300, 'x');            // cut at 255, the rest skipped
    longLines[30] += "   garbage after position 104"; // positions after 104 ignored
    auto shortLast = lines;
    shortLast[20].resize(96); // the 13th field holds one character
    shortLast[20] += "0";
    std::string commas = kModel;
    for (char& c : commas)
        if (c == '.')
            c = ',';
    const struct {
        const char* what;
        std::string text;
        char separator;
    } cases[] = {
        {"CR LF", kModel, '.'},
        {"CR alone", Join(lines, "\r"), '.'},
        {"LF alone", Join(lines, "\n"), '.'},
        {"lines after the 52nd", afterThe52nd, '.'},
        {"code 26 after the 52nd line", endOfFileMark, '.'},
        {"long lines", Join(longLines), '.'},
        {"a 13th field cut short", Join(shortLast), '.'},
        {"points on a comma system", kModel, ','},
        {"commas on a point system", commas, '.'},
        {"commas on a comma system", commas, ','},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TModelCoefficients t;
        ASSERT_TRUE(Load(c.text, c.separator, t));
        ExpectTheModel(t);
    }
}

TEST(ReadModelFile, FieldsNeedNoBlankBetweenThem) {
    auto lines = Lines(kModel);
    lines[2].replace(0, 16, "-30000.0-12345.6");
    TModelCoefficients t;
    ASSERT_TRUE(Load(Join(lines), '.', t));
    EXPECT_EQ(t.G[2][0], -30000.0);
    EXPECT_EQ(t.G[2][1], -12345.6);
}

TEST(ReadModelFile, FailsOnMalformedFiles) {
    const auto lines = Lines(kModel);
    const auto edited = [&](int line, auto edit) {
        auto copy = lines;
        edit(copy[line]);
        return Join(copy);
    };
    auto fiftyOne = lines;
    fiftyOne.pop_back();
    // The first block sets the mark; a later block written with commas fails on points.
    auto mixed = lines;
    for (std::size_t i = 13; i < mixed.size(); ++i)
        for (char& c : mixed[i])
            if (c == '.')
                c = ',';
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"51 lines", Join(fiftyOne)},
        {"an empty file", ""},
        {"a short line", edited(30, [](std::string& l) { l.resize(96); })},
        {"an empty line", edited(40, [](std::string& l) { l.clear(); })},
        {"a bad field", edited(27, [](std::string& l) { l.replace(16, 8, "  1.0x  "); })},
        {"a blank field", edited(45, [](std::string& l) { l.replace(96, 8, "        "); })},
        {"a digit as the mark", edited(3, [](std::string& l) { l.replace(0, 8, "  0.0000"); })},
        {"code 26 inside the 52 lines", edited(39, [](std::string& l) { l.insert(0, "\x1A"); })},
        {"later blocks with commas on a point system", Join(mixed)},
    };
    for (const auto& c : cases) {
        TModelCoefficients t;
        EXPECT_FALSE(Load(c.text, '.', t)) << c.what;
    }
    TModelCoefficients t;
    EXPECT_TRUE(Load(Join(mixed), ',', t)) << "the same file on a comma system";
}

TEST(ReadModelFile, ALineOfMoreThan64KiBIsUnreadable) {
    const auto lines = Lines(kModel);
    const auto padded = [&](std::size_t length) {
        auto copy = lines;
        copy[0].resize(length, ' ');
        return Join(copy);
    };
    TModelCoefficients t;
    ASSERT_TRUE(Load(padded(64 * 1024), '.', t)) << "64 KiB: read as its first 255 characters";
    ExpectTheModel(t);
    EXPECT_FALSE(Load(padded(64 * 1024 + 1), '.', t));
}

// Not read to its end: a huge file without a line end fails within its first 64 KiB.
TEST(ReadModelFile, ASparseFileWithoutLineEndsFailsAtOnce) {
    const std::string path = test::FreshDirectory() + "HUGE2000.MD";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const bool sized = ::ftruncate(fd, 20LL << 30) == 0; // 20 GiB of zero bytes, no data
    ::close(fd);
    if (!sized)
        GTEST_SKIP() << "no sparse file of 20 GiB here";
    bool read = true;
    EXPECT_TRUE(test::FinishesWithin(std::chrono::seconds(60), [&] {
        TModelCoefficients t;
        read = ReadModelFile(path.c_str(), '.', t);
    }));
    EXPECT_FALSE(read);
    ::unlink(path.c_str());
}

// What the path names when the reader opens it may no longer be the regular file the existence
// test saw: a FIFO or a device fails at once instead of blocking the caller.
TEST(ReadModelFile, FailsAtOnceOnAFifoOrADevice) {
    const std::string fifo = test::FreshDirectory() + "FIFO2000.MD";
    test::MakeFifo(fifo);
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
        bool read = true;
        EXPECT_TRUE(test::FinishesWithin(std::chrono::seconds(30), [&] {
            TModelCoefficients t;
            read = ReadModelFile(path.c_str(), '.', t);
        })) << path;
        EXPECT_FALSE(read) << path;
    }
}

TEST(ReadModelFile, FailsWhenTheFileCannotBeOpened) {
    TModelCoefficients t;
    EXPECT_FALSE(ReadModelFile((test::FreshDirectory() + "NONE2000.MD").c_str(), '.', t));
    EXPECT_FALSE(ReadModelFile(test::FreshDirectory().c_str(), '.', t)) << "a directory";
}

} // namespace
} // namespace norvane
