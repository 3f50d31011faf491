// series_steps_test.cpp - the years of a series, the day of each and their texts.
#include "series_steps.h"

#include <gtest/gtest.h>

namespace {

using namespace norvane;

TEST(SeriesYears, EachFromTheFirstByWholeStepsToTheLast) {
    struct Case {
        double From, To, Step;
        std::vector<double> Years;
    };
    const Case cases[] = {
        {2025, 2030, 1, {2025, 2026, 2027, 2028, 2029, 2030}},
        {2025,
         2026,
         0.1,
         {2025, 2025.1, 2025.2, 2025.3, 2025.4, 2025.5, 2025.6, 2025.7, 2025.8, 2025.9,
          2026}}, // 2026 itself, not 2025.9999999
        {2025, 2027.5, 2, {2025, 2027}},
        {1900, 1900, 5, {1900}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto years = SeriesYears(c.From, c.To, c.Step, error);
        ASSERT_TRUE(years) << error;
        ASSERT_EQ(years->size(), c.Years.size());
        for (std::size_t i = 0; i < c.Years.size(); ++i)
            EXPECT_NEAR((*years)[i], c.Years[i], 1e-9);
        EXPECT_EQ(SeriesYearText(years->back()), SeriesYearText(c.Years.back()));
    }
    std::string error;
    EXPECT_FALSE(SeriesYears(2030, 2025, 1, error));
    EXPECT_FALSE(SeriesYears(2025, 2030, 0, error));
    EXPECT_FALSE(SeriesYears(2025, 2030, -1, error));
    EXPECT_FALSE(SeriesYears(999, 2030, 1, error));
    EXPECT_FALSE(SeriesYears(1000, 9999, 1e-6, error)); // too many steps
}

TEST(SeriesYears, DaysAndTexts) {
    const auto mid = DayOfDecimalYear(2022.5); // the day that holds the instant, as 2022.5 reads
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->Month, 7);
    EXPECT_EQ(mid->Day, 2);
    const auto first = DayOfDecimalYear(2025);
    EXPECT_EQ(first->Month, 1);
    EXPECT_EQ(first->Day, 1);
    EXPECT_FALSE(DayOfDecimalYear(999.5));
    EXPECT_FALSE(DayOfDecimalYear(10000));
    EXPECT_EQ(SeriesYearText(2025), "2025");
    EXPECT_EQ(SeriesYearText(2025.25), "2025.25");
}

} // namespace
