// date_arg_test.cpp - norvane-calc's ISO dates in the regional order, and the order of a format.
#include "date_arg.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace norvane;
using namespace norvane::calc;

namespace {

struct DateCase {
    const char* Text;
    DateOrder Order;
    char Separator;
    const char* Expected;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << '"' << c.Text << '"';
}

class DateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTest, IsoDatesTakeTheRegionalOrderOthersPassUnchanged) {
    const DateCase& c = GetParam();
    EXPECT_EQ(ToRegionalDate(c.Text, c.Order, c.Separator), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DateTest,
    ::testing::Values(DateCase{"2025-06-15", DateOrder::MonthDayYear, '/', "06/15/2025"},
                      DateCase{"2025-06-15", DateOrder::DayMonthYear, '.', "15.06.2025"},
                      DateCase{"2025-06-15", DateOrder::YearMonthDay, '-', "2025-06-15"},
                      DateCase{" 1996-01-31 ", DateOrder::MonthDayYear, '/', "01/31/1996"},
                      DateCase{"2025-02-30", DateOrder::MonthDayYear, '/', "02/30/2025"},
                      DateCase{"06/15/2025", DateOrder::DayMonthYear, '.', "06/15/2025"},
                      DateCase{"2025-6-15", DateOrder::MonthDayYear, '/', "2025-6-15"},
                      DateCase{"15.06.25", DateOrder::DayMonthYear, '.', "15.06.25"}));

TEST(DateOrderTest, FollowsTheFirstLetterOfTheShortDateFormat) {
    EXPECT_EQ(OrderOf("m/d/yy"), DateOrder::MonthDayYear);
    EXPECT_EQ(OrderOf("dd.MM.yyyy"), DateOrder::DayMonthYear);
    EXPECT_EQ(OrderOf("YY/MM/DD"), DateOrder::YearMonthDay);
    EXPECT_EQ(OrderOf(""), DateOrder::MonthDayYear);
}

} // namespace
