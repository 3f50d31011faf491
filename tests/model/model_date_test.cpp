// model_date_test.cpp - the dates a model is evaluated at: the instant and the UTC day of each
// form of date text, and the times and zones refused with their reason.
#include "model_date.h"

#include "decimal_year.h"

#include <gtest/gtest.h>

namespace norvane::model {
namespace {

RegionalSettings UsSettings() {
    RegionalSettings s;
    s.ShortDateFormat = "M/d/yyyy";
    s.DateSeparator = '/';
    return s;
}

constexpr double kYearSeconds2025 = 365 * 86400.0;

struct Read {
    const char* Text;
    const char* DayText;
    double Year;
};

class ReadModelDateReads : public ::testing::TestWithParam<Read> {};

TEST_P(ReadModelDateReads, GivesTheInstantAndTheUtcDay) {
    const Read& c = GetParam();
    std::string why;
    const auto date = ReadModelDate(c.Text, UsSettings(), 2025, why);
    ASSERT_TRUE(date) << c.Text << ": " << why;
    EXPECT_EQ(date->DayText, c.DayText) << c.Text;
    EXPECT_NEAR(date->Year, c.Year, 1e-12) << c.Text;
}

const double k0615 = fullmodel::DecimalYear(2025, 6, 15);

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadModelDateReads,
    ::testing::Values(
        Read{"2025-06-15", "06/15/2025", k0615}, Read{" 2025-06-15 ", "06/15/2025", k0615},
        Read{"2025-06-15T12:30:00Z", "06/15/2025", k0615 + 45000 / kYearSeconds2025},
        Read{"2025-06-15T12:30Z", "06/15/2025", k0615 + 45000 / kYearSeconds2025},
        Read{"2025-06-15 12:30", "06/15/2025", k0615 + 45000 / kYearSeconds2025},
        Read{"2025-06-15t12:30:00.5", "06/15/2025", k0615 + 45000.5 / kYearSeconds2025},
        Read{"2025-06-15T12:30:00+02:00", "06/15/2025", k0615 + 37800 / kYearSeconds2025},
        Read{"2025-06-15T12:30:00-0130", "06/15/2025", k0615 + 50400 / kYearSeconds2025},
        // The zone moves the instant into another UTC day, and year.
        Read{"2025-06-15T01:00+03", "06/14/2025", k0615 - 7200 / kYearSeconds2025},
        Read{"2025-12-31T23:00-02:00", "01/01/2026", 2026 + 3600 / (365 * 86400.0)},
        Read{"2024-12-31T12:00Z", "12/31/2024", 2024 + 365.5 / 366},
        Read{"2022.5", "07/02/2022", 2022.5}, Read{"6/15/2025", "6/15/2025", k0615}),
    [](const auto& info) { return "Text" + std::to_string(info.index); });

struct Refused {
    const char* Text;
    const char* Says;
};

class ReadModelDateRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ReadModelDateRefuses, GivesTheReason) {
    const Refused& c = GetParam();
    std::string why;
    EXPECT_FALSE(ReadModelDate(c.Text, UsSettings(), 2025, why)) << c.Text;
    EXPECT_NE(why.find(c.Says), std::string::npos) << c.Text << ": " << why;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadModelDateRefuses,
    ::testing::Values(Refused{"2025-06-15T25:00", "holds the time '25:00'"},
                      Refused{"2025-06-15T12:60", "holds the time '12:60'"},
                      Refused{"2025-06-15T12", "holds the time '12'"},
                      Refused{"2025-06-15T12:30:00.", "holds the time '12:30:00.'"},
                      Refused{"2025-06-15T12:30+2", "time zone '+2'"},
                      Refused{"2025-06-15T12:30+02:0", "time zone '+02:0'"},
                      Refused{"2025-06-15T12:30 CET", "holds the time '12:30 CET'"},
                      Refused{"2025-06-15T12:30+25:00", "time zone '+25:00'"},
                      Refused{"2025-06-15X12:30", "does not read as an ISO 8601 date and time"},
                      Refused{"2025-02-30T12:30", "is not a date of the calendar"},
                      Refused{"0099-06-15T12:30", "names a year before 100"},
                      Refused{"0050-06-15", "a year before 100"}),
    [](const auto& info) { return "Text" + std::to_string(info.index); });

// A text in no form of date: the tables take it as it stands (the library answers it with
// status 3), and the full-degree engine gets the year 0, which it answers alike.
TEST(ReadModelDate, LeavesATextOfNoDateToTheEngines) {
    std::string why;
    const auto date = ReadModelDate("someday", UsSettings(), 2025, why);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->DayText, "someday");
    EXPECT_EQ(date->Year, 0);
}

TEST(DateOfYear, TakesTheDayThatHoldsTheInstant) {
    const auto date = DateOfYear(2024 + 59.5 / 366, UsSettings());
    ASSERT_TRUE(date);
    EXPECT_EQ(date->DayText, "02/29/2024");
    EXPECT_EQ(date->Year, 2024 + 59.5 / 366);
    EXPECT_FALSE(DateOfYear(99.5, UsSettings()));
    EXPECT_FALSE(DateOfYear(10000, UsSettings()));
}

TEST(DateOfInstant, CountsTheSecondsInTheYearsLength) {
    const auto date = DateOfInstant(2024, 3, 1, 43200, UsSettings());
    ASSERT_TRUE(date);
    EXPECT_EQ(date->DayText, "03/01/2024");
    EXPECT_DOUBLE_EQ(date->Year, 2024 + 60.5 / 366);
    EXPECT_FALSE(DateOfInstant(2025, 2, 29, 0, UsSettings()));
    EXPECT_FALSE(DateOfInstant(2025, 1, 1, -1, UsSettings()));
}

} // namespace
} // namespace norvane::model
