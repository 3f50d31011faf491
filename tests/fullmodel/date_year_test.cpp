// date_year_test.cpp - date texts as exact decimal years, in every form they are given.
#include "date_year.h"
#include "decimal_year.h"

#include <gtest/gtest.h>

#include <optional>

namespace norvane::fullmodel {
namespace {

TEST(YearOfDateText, EveryFormAsItsInstant) {
    RegionalSettings us;                                      // m/d/yy, '/'
    RegionalSettings german{"dd.MM.yyyy", '.', ',', '.', {}}; // a point between day, month, year
    struct Case {
        const char* Text;
        const RegionalSettings& Settings;
        std::optional<double> Expected;
    } cases[] = {
        {"2027.3", us, 2027.3}, // a decimal year as it is, no day in it
        {" 2022.5 ", us, 2022.5},
        {"2025-07-02", us, DecimalYear(2025, 7, 2)},
        {"2024-02-29", us, DecimalYear(2024, 2, 29)},
        {"2025-02-29", us, std::nullopt},
        {"06/15/2025", us, DecimalYear(2025, 6, 15)},
        {"15.06.2025", german, DecimalYear(2025, 6, 15)},
        {"2025.5", german, 2025.5},
        {"today", us, std::nullopt},
        {"2025.", us, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YearOfDateText(c.Text, c.Settings, 2025), c.Expected) << c.Text;
}

} // namespace
} // namespace norvane::fullmodel
