// date_forms_test.cpp - ISO dates and decimal years rewritten in the regional order, other texts
// passed on, and the years below 100 refused.
#include "date_forms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace norvane;

namespace {

TEST(DateFormsTest, RewritesIsoAndDecimalYearsPassesOthersRefusesYearsBelow100) {
    const struct {
        const char* Text;
        std::optional<std::string> Regional; // in the order m/d/yyyy with '/'
    } cases[] = {
        {"2025-06-15", "06/15/2025"}, {" 2022.5 ", "07/02/2022"},
        {"0100-01-01", "01/01/0100"}, // the first year that can be given
        {"0100.0", "01/01/0100"},     {"9999-12-31", "12/31/9999"},
        {"06/15/25", "06/15/25"}, // the library's own forms pass as they stand
        {"2025-6-15", "2025-6-15"},   {"22.5", "22.5"},
        {"0099-12-31", std::nullopt}, {"0050-06-15", std::nullopt},
        {"0050.5", std::nullopt},     {"0000-01-01", std::nullopt},
        {"0000.5", std::nullopt},     {" 0001.0 ", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto regional = ToRegionalDate(c.Text, DateOrder::MonthDayYear, '/', &error);
        EXPECT_EQ(regional, c.Regional) << c.Text;
        if (!c.Regional) {
            EXPECT_NE(error.find("a year before 100 cannot be given"), std::string::npos) << error;
        }
    }
}

TEST(DateFormsTest, TheRefusalNamesTheYearTheLibraryWouldRead) {
    std::string error;
    EXPECT_FALSE(ToRegionalDate("0050-06-15", DateOrder::DayMonthYear, '.', &error));
    EXPECT_EQ(error, "'0050-06-15' names the year 50: a year before 100 cannot be given (the "
                     "library would read it as 1950)");
    EXPECT_FALSE(ToRegionalDate("0000.5", DateOrder::DayMonthYear, '.')); // without a reason
}

} // namespace
