// number_text_test.cpp - whole and decimal number reading from field texts, and their error
// messages.
#include "number_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct WholeCase {
    const char* Text;
    std::optional<long> Value; // nothing: not a whole number
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << "'" << c.Text << "'";
}

class ReadWholeTest : public testing::TestWithParam<WholeCase> {};

TEST_P(ReadWholeTest, ReadsOrRejects) {
    const WholeCase& c = GetParam();
    if (c.Value) {
        EXPECT_EQ(norvane::ReadWhole(c.Text), *c.Value);
        return;
    }
    try {
        norvane::ReadWhole(c.Text);
        FAIL() << "read as a number";
    } catch (const norvane::ConvertError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "'" + std::string(c.Text) + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadWholeTest,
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

class ReadDecimalTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalTest, ReadsOrRejects) {
    const DecimalCase& c = GetParam();
    if (c.Value) {
        EXPECT_EQ(norvane::ReadDecimal(c.Text, c.Separator), *c.Value);
        return;
    }
    try {
        norvane::ReadDecimal(c.Text, c.Separator);
        FAIL() << "read as a number";
    } catch (const norvane::ConvertError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "'" + std::string(c.Text) + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDecimalTest,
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

} // namespace
