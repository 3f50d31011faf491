// chart_element_test.cpp - the chart elements' names, and their values where the field is weak
// or its direction undefined.
#include "chart_element.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace norvane;

TEST(ChartElement, ReadsEachNameAsWrittenAndNothingElse) {
    for (const ChartElement element : kChartElements)
        EXPECT_EQ(ReadChartElement(ChartElementName(element)), element);
    for (const char* other : {"", "d", "DD", "dd", "h", "Dd", "D ", "dG", "F1"})
        EXPECT_FALSE(ReadChartElement(other)) << other;
    EXPECT_STREQ(ChartElementUnit(ChartElement::IDot), "deg/yr");
    EXPECT_STREQ(ChartElementUnit(ChartElement::ZDot), "nT/yr");
}

TEST(ChartElement, ValuesFromTheElementsAndTheirRates) {
    const MainElements field = ElementsOfComponents(-10, 18000, -3000, 45000);
    const ElementRates rates = RatesOf(field, 18010, -3020, 45030, 1);
    EXPECT_EQ(ChartValue(ChartElement::Z, field, nullptr), 45000);
    EXPECT_DOUBLE_EQ(ChartValue(ChartElement::H, field, nullptr), std::hypot(18000, 3000));
    EXPECT_DOUBLE_EQ(ChartValue(ChartElement::YDot, field, &rates), -20);
    EXPECT_DOUBLE_EQ(ChartValue(ChartElement::DDot, field, &rates), *rates.DDot);
    EXPECT_TRUE(std::isnan(ChartValue(ChartElement::FDot, field, nullptr))); // no rates given

    // Below 2000 nT of H the change of D is left out; where H is 0 those of I and H are undefined.
    const MainElements weak = ElementsOfComponents(0, 1500, 0, 55000);
    const ElementRates weakRates = RatesOf(weak, 1510, 5, 55000, 1);
    EXPECT_TRUE(std::isnan(ChartValue(ChartElement::DDot, weak, &weakRates)));
    EXPECT_FALSE(std::isnan(ChartValue(ChartElement::IDot, weak, &weakRates)));
    const MainElements vertical = ElementsOfComponents(0, 0, 0, 55000);
    const ElementRates verticalRates = RatesOf(vertical, 10, 5, 55000, 1);
    EXPECT_TRUE(std::isnan(ChartValue(ChartElement::HDot, vertical, &verticalRates)));
    EXPECT_TRUE(std::isnan(ChartValue(ChartElement::IDot, vertical, &verticalRates)));
    EXPECT_DOUBLE_EQ(ChartValue(ChartElement::XDot, vertical, &verticalRates), 10);
}

} // namespace
