// date_format_test.cpp - the short date format's normalisation and writing a date by a format.
#include "platform/date_format.h"

#include <gtest/gtest.h>

namespace {

struct NormaliseCase {
    const char* Before;
    const char* After; // nullptr: stays as it is
};

void PrintTo(const NormaliseCase& c, std::ostream* os) {
    *os << c.Before;
}

class NormaliseTest : public testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseTest, GrowsTheFirstRunsOrLeavesTheFormat) {
    const NormaliseCase& c = GetParam();
    const auto once = norvane::NormalisedShortDateFormat(c.Before);
    if (!c.After) {
        EXPECT_FALSE(once.has_value()) << *once;
        return;
    }
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(*once, c.After);
    EXPECT_EQ(norvane::NormalisedShortDateFormat(*once), once); // a second run changes nothing
}

INSTANTIATE_TEST_SUITE_P(
    Formats, NormaliseTest,
    testing::Values(
        NormaliseCase{"m/d/yy", "MM/dd/yyyy"}, NormaliseCase{"M/d/yy", "MM/dd/yyyy"},
        NormaliseCase{"MM/DD/YY", "MM/dd/yyyy"}, NormaliseCase{"dd.MM.yy", "dd.MM.yyyy"},
        NormaliseCase{"d/M/yyyy", "dd/MM/yyyy"}, NormaliseCase{"yy/MM/dd", "yyyy/MM/dd"},
        NormaliseCase{"dd-MMM-yy", "dd-MMM-yyyy"},
        NormaliseCase{"ddd d/M/y", "ddd d/MM/yyyy"}, // only the first run grows
        NormaliseCase{"MM/yy", nullptr}, NormaliseCase{"d/m", nullptr}, NormaliseCase{"", nullptr},
        // 15 characters are the limit: this one just fits ...
        NormaliseCase{"d/M/yy 'ab'", "dd/MM/yyyy 'ab'"},
        // ... these cannot complete within it and stay as they were
        NormaliseCase{"dddd d MMMM yy", nullptr}, NormaliseCase{"d/M/yy 'abc'", nullptr}));

TEST(NormaliseProgramFormat, LeavesAFormatWithoutDayExactlyAsItWas) {
    EXPECT_FALSE(norvane::NormalisedShortDateFormat("MM/YY").has_value());
}

struct DateCase {
    const char* Format;
    char Separator;
    int Year, Month, Day;
    const char* Expected;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.Format;
}

class FormatDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTest, WritesTheDate) {
    const DateCase& c = GetParam();
    EXPECT_EQ(norvane::FormatDate(c.Format, c.Separator, c.Year, c.Month, c.Day), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatDateTest,
                         testing::Values(DateCase{"MM/dd/yyyy", '/', 1996, 6, 15, "06/15/1996"},
                                         DateCase{"M/d/yy", '/', 1996, 6, 5, "6/5/96"},
                                         DateCase{"dd.MM.yyyy", '.', 2026, 12, 2, "02.12.2026"},
                                         DateCase{"dd/MM/yyyy", '.', 2026, 12, 2, "02.12.2026"},
                                         DateCase{"yyyy/MM/dd", '-', 2005, 1, 9, "2005-01-09"},
                                         DateCase{"dd-MMM-yyyy", '/', 1996, 6, 15, "15-Jun-1996"},
                                         DateCase{"dddd d MMMM", '/', 2026, 12, 22,
                                                  "Tuesday 22 December"},
                                         DateCase{"yyyy 'y/d'", '/', 2026, 12, 22, "2026 y/d"}));

} // namespace
