// format_float_test.cpp - number patterns: 15 significant digits, halves away from zero,
// separators.
#include "format_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace {

struct Case {
    const char* Pattern;
    long double Value;
    char Separator;
    const char* Expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Pattern << " of " << static_cast<double>(c.Value) << " with '" << c.Separator << "'";
}

class FormatFloatTest : public testing::TestWithParam<Case> {};

TEST_P(FormatFloatTest, WritesThePatternedText) {
    const Case& c = GetParam();
    EXPECT_EQ(norvane::FormatFloat(c.Pattern, c.Value, c.Separator), c.Expected)
        << c.Pattern << " of " << static_cast<double>(c.Value);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatFloatTest,
    testing::Values(
        // the variation and component patterns
        Case{"##0.0", 3.46L, '.', "3.5"}, Case{"##0.0", 0.04L, '.', "0.0"},
        Case{"##0.0", 0.0L, '.', "0.0"}, Case{"##0.0", 179.96L, '.', "180.0"},
        Case{"######0.0", 2.25, '.', "2.3"}, Case{"######0.0", -2.25, '.', "-2.3"},
        Case{"######0.0", -345.68, '.', "-345.7"}, Case{"######0.0", -0.04, '.', "0.0"},
        Case{"######0.0", -0.05, '.', "-0.1"}, Case{"######0.0", 456.75, '.', "456.8"},
        Case{"######0.0", 0.95, '.', "1.0"}, Case{"######0.0", -9.96, '.', "-10.0"},
        // beyond the pattern's digits, and no thousands separator with any setting
        Case{"######0.0", 12345678.94, '.', "12345678.9"},
        Case{"######0.0", -1234567.25, ',', "-1234567,3"},
        // the decimal digits come first: binary values just below a half still round up
        Case{"######0.0", 0.15, '.', "0.2"}, Case{"######0.0", 1.45, '.', "1.5"},
        Case{"######0.0", 1234567.85, '.', "1234567.9"},
        // double-precision results widened to long double keep their 15-digit reading
        Case{"######0.0", static_cast<long double>(0.35), '.', "0.4"},
        // the regional decimal separator, and the minutes default
        Case{"##0.0", 3.46L, ',', "3,5"}, Case{"000.000", 0.0L, '.', "000.000"},
        Case{"000.000", 0.0L, ',', "000,000"}, Case{"000.000", 7.25L, '.', "007.250"},
        Case{"000.000", 1234.5L, '.', "1234.500"}));

// A listing's values: as FormatFloat below 10^15 in size, the exponent form from there on, where
// FormatFloat would write every integer digit (117 of them for 1e116).
TEST(FormatListed, TheExponentFormFrom1e15) {
    const Case cases[] = {
        {"######0.0", 12345678901234.5L, '.', "12345678901234.5"},
        {"######0.0", -123456.78L, ',', "-123456,8"},
        {"######0.0", 1e15L, '.', "1.000000E+15"},
        {"######0.0", -1e15L, '.', "-1.000000E+15"},
        {"######0.0", 1.2345678e20L, ',', "1,234568E+20"},
        {"##0.0", 3.4e116L, '.', "3.400000E+116"},
        {"######0.0", 1.7e38L, '.', "1.700000E+38"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(norvane::FormatListed(c.Pattern, c.Value, c.Separator), c.Expected)
            << static_cast<double>(c.Value);
    EXPECT_EQ(norvane::FormatFloat("######0.0", 1e20L, '.').size(), 23u)
        << "FormatFloat keeps them";
}

} // namespace

// FormatFloat takes most doubles straight from their binary value: the same texts as the rule's
// 15 digits, on seeded values of every size and on the doubles next to the halves of each
// pattern's last decimal, where the two roundings could part.
TEST(FormatFloatFastPath, TheSameTextsAsTheFifteenDigits) {
    std::mt19937_64 rng(1441);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> scale(-12, 16), whole(-99999, 99999);
    const char* const patterns[] = {"0.00000", "0.000", "0.0",  "##0.0",    "######0.0",
                                    "0",       "0.00",  "0.##", "000.000#", "0.00000000"};
    for (int i = 0; i < 200000; ++i) {
        const char* pattern = patterns[i % std::size(patterns)];
        double value = unit(rng) * std::pow(10.0, scale(rng));
        if (i % 3 == 0) {
            // a half of the last decimal, or a double or two beside it
            const int decimals = static_cast<int>(std::string_view(pattern).size()) -
                                 static_cast<int>(std::string_view(pattern).find('.')) - 1;
            const double half = (whole(rng) + 0.5) / std::pow(10.0, decimals > 8 ? 0 : decimals);
            value = half;
            for (int k = i % 5; k > 0; --k)
                value = std::nextafter(value, i % 2 ? 1e300 : -1e300);
        }
        const std::string fast = norvane::FormatFloat(pattern, value, ',');
        const std::string rule = norvane::FormatFloatByDigits(pattern, value, ',');
        ASSERT_EQ(fast, rule) << pattern << " of " << std::setprecision(17) << value;
        // the double's own writer, by a pattern read once, after text already in the line
        std::string line = "x,";
        norvane::AppendFormatted(line, norvane::ReadNumberPattern(pattern), value, ',');
        ASSERT_EQ(line, "x," + rule) << pattern << " of " << std::setprecision(17) << value;
    }
}
