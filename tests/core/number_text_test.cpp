// number_text_test.cpp - whole and decimal number reading from field texts, and their error
// messages.
#include "number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <random>
#include <string>

namespace {

struct WholeCase {
    const char* Text;
    std::optional<long> Value; // nothing: not a whole number
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << "'" << c.Text << "'";
}

class ReadFieldWholeTest : public testing::TestWithParam<WholeCase> {};

TEST_P(ReadFieldWholeTest, ReadsOrRejects) {
    const WholeCase& c = GetParam();
    if (c.Value) {
        EXPECT_EQ(norvane::ReadFieldWhole(c.Text), *c.Value);
        return;
    }
    try {
        norvane::ReadFieldWhole(c.Text);
        FAIL() << "read as a number";
    } catch (const norvane::ConvertError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "'" + std::string(c.Text) + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFieldWholeTest,
    testing::Values(WholeCase{"0", 0}, WholeCase{"000", 0}, WholeCase{"90", 90}, WholeCase{" 5", 5},
                    WholeCase{"  -7", -7}, WholeCase{"+12", 12},
                    WholeCase{"2147483647", 2147483647L}, WholeCase{"-2147483648", -2147483648L},
                    WholeCase{"", std::nullopt}, WholeCase{"   ", std::nullopt},
                    WholeCase{"5 ", std::nullopt}, WholeCase{"1 2", std::nullopt},
                    WholeCase{"-", std::nullopt}, WholeCase{"1.0", std::nullopt},
                    WholeCase{"$1F", std::nullopt}, WholeCase{"2147483648", std::nullopt},
                    WholeCase{"99999999999999999999", std::nullopt}));

struct DecimalCase {
    const char* Text;
    char Separator;
    std::optional<long double> Value;
};

void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << "'" << c.Text << "' with '" << c.Separator << "'";
}

class ReadFieldDecimalTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadFieldDecimalTest, ReadsOrRejects) {
    const DecimalCase& c = GetParam();
    if (c.Value) {
        EXPECT_EQ(norvane::ReadFieldDecimal(c.Text, c.Separator), *c.Value);
        return;
    }
    try {
        norvane::ReadFieldDecimal(c.Text, c.Separator);
        FAIL() << "read as a number";
    } catch (const norvane::ConvertError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "'" + std::string(c.Text) + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFieldDecimalTest,
    testing::Values(DecimalCase{"0", '.', 0.0L}, DecimalCase{"000.000", '.', 0.0L},
                    DecimalCase{"0.5", '.', 0.5L}, DecimalCase{" 60 ", '.', 60.0L},
                    DecimalCase{"-1", '.', -1.0L}, DecimalCase{"+2.5", '.', 2.5L},
                    DecimalCase{".5", '.', 0.5L}, DecimalCase{"5.", '.', 5.0L},
                    DecimalCase{".", '.', 0.0L}, DecimalCase{"3e1", '.', 30.0L},
                    DecimalCase{"2.5E-1", '.', 0.25L}, DecimalCase{"1e-9999", '.', 0.0L},
                    DecimalCase{"0,5", ',', 0.5L},
                    DecimalCase{"0.1", '.', 0.1L}, // read in long double, not via double
                    DecimalCase{"", '.', std::nullopt}, DecimalCase{"  ", '.', std::nullopt},
                    DecimalCase{"-", '.', std::nullopt}, DecimalCase{"0,5", '.', std::nullopt},
                    DecimalCase{"0.5", ',', std::nullopt}, DecimalCase{"abc", '.', std::nullopt},
                    DecimalCase{"1 5", '.', std::nullopt}, DecimalCase{"1e", '.', std::nullopt},
                    DecimalCase{"e5", '.', std::nullopt}, DecimalCase{"1e9999", '.', std::nullopt},
                    DecimalCase{"0x10", '.', std::nullopt}, DecimalCase{"inf", '.', std::nullopt},
                    DecimalCase{"nan", '.', std::nullopt},
                    DecimalCase{"1.2.3", '.', std::nullopt}));

// The command line's readers: nothing instead of an error. The point decimal takes '.' whatever
// the settings; the plain whole number takes what std::from_chars takes, and nothing around it.
TEST(CommandLineNumbersTest, ReadTheirFormsOnly) {
    const struct {
        const char* Text;
        std::optional<long double> Decimal;
        std::optional<int> Whole;
    } cases[] = {
        {"12", 12.0L, 12},
        {"-3", -3.0L, -3},
        {"+3", 3.0L, std::nullopt},
        {" 7 ", 7.0L, std::nullopt},
        {"2.5", 2.5L, std::nullopt},
        {"1e3", 1000.0L, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"0x1A", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"\t1", std::nullopt, std::nullopt},
        {"99999999999", 99999999999.0L, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"1e99999", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(norvane::ReadPointDecimal(c.Text), c.Decimal) << '"' << c.Text << '"';
        EXPECT_EQ(norvane::ReadPlainWhole(c.Text), c.Whole) << '"' << c.Text << '"';
    }
}

} // namespace

namespace {

// What std::from_chars reads from a point decimal's text (after its '+', if any), bit for bit.
std::optional<long double> LibraryReading(std::string text) {
    if (!text.empty() && text.front() == '+')
        text.erase(0, 1);
    long double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

bool SameBits(std::optional<long double> a, std::optional<long double> b) {
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, 10) == 0);
}

// Decimals of up to 19 digits without an exponent are read without the C library; they must give
// the very long double it gives, the sign of zero included, and so must the longer ones beside.
TEST(CommandLineNumbersTest, ShortDecimalsReadToTheLibrarysValue) {
    const char* cases[] = {"0",
                           "-0",
                           "-0.000",
                           "+0.0",
                           ".5",
                           "-.5",
                           "5.",
                           "-5.",
                           "0.1",
                           "0.3333333333333333333",
                           "9999999999999999999",
                           "18446744073709551615",
                           "0000000000000000001.5",
                           "9007199254740993",
                           "-89.999999",
                           "180.000000",
                           "12.442857",
                           "6.3107",
                           "1234567890.123456789",
                           "0.0000000000000000001",
                           "0.00000000000000000001"};
    for (const char* text : cases)
        EXPECT_TRUE(SameBits(norvane::ReadPointDecimal(text), LibraryReading(text))) << text;
    std::mt19937_64 random(22);
    for (int i = 0; i < 200000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : random() % 8 == 0 ? "+" : "";
        const int digits = 1 + static_cast<int>(random() % 21);
        const int point = static_cast<int>(random() % (digits + 2)) - 1; // -1: none
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        if (point == digits)
            text += '.';
        EXPECT_TRUE(SameBits(norvane::ReadPointDecimal(text), LibraryReading(text))) << text;
    }
}

} // namespace
