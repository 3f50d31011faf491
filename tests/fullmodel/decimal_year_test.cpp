// decimal_year_test.cpp - calendar dates as exact decimal years.
#include "decimal_year.h"

#include <gtest/gtest.h>

namespace norvane::fullmodel {
namespace {

TEST(DecimalYear, CountsTheYearsOwnDays) {
    struct Case {
        int Y, M, D;
        double Expected;
    } cases[] = {
        {2025, 1, 1, 2025.0},
        {2025, 7, 2, 2025.0 + 182.0 / 365.0},
        {2024, 7, 2, 2024.0 + 183.0 / 366.0}, // leap year
        {2024, 12, 31, 2024.0 + 365.0 / 366.0},
        {2100, 3, 1, 2100.0 + 59.0 / 365.0}, // not a leap year
        {2000, 3, 1, 2000.0 + 60.0 / 366.0}, // a leap year
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalYear(c.Y, c.M, c.D), c.Expected) << c.Y << "-" << c.M << "-" << c.D;
}

TEST(DecimalYear, KnowsTheCalendar) {
    EXPECT_TRUE(IsCalendarDate(2024, 2, 29));
    EXPECT_FALSE(IsCalendarDate(2025, 2, 29));
    EXPECT_FALSE(IsCalendarDate(1900, 2, 29));
    EXPECT_FALSE(IsCalendarDate(2025, 13, 1));
    EXPECT_FALSE(IsCalendarDate(2025, 4, 31));
    EXPECT_FALSE(IsCalendarDate(0, 1, 1));
}

} // namespace
} // namespace norvane::fullmodel
