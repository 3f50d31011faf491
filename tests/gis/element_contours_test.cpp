// element_contours_test.cpp - every chart element's lines on a world grid of the library's field:
// their vertices against the library's values there, the dip equator and the zero-change lines.
#include "element_contours.h"

#include "element_grid.h"
#include "elements_call.h"
#include "library_field.h"
#include "model_call.h"
#include "real48.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using namespace norvane;
using namespace norvane::gis;
using norvane::test_field::CallAt;
using norvane::test_field::Evaluators;
using norvane::test_field::LibraryDate;
using norvane::test_field::ModelFile;

double Value(const Real48& r) {
    return static_cast<double>(Widen(r));
}

// A 3-degree world grid of IGRF 2025 on 1 July 2025, with the date a year on.
class ElementContours : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        Layout = *LayoutOf({-180, 180, -87, 87}, 3, error);
        Model = ModelFile("IGRF2025");
        Date = LibraryDate(2025, 7, 1);
        Rate = *RateDateFor(Date, LibrarySettings(), 2025);
    }

    // The element at a point from two calls of the library, as the charts derive it.
    static double LibraryValue(ChartElement element, double latitude, double longitude,
                               double* horizontal) {
        ModelCallState state;
        const TFieldResult now = CallAt(state, Model, Date, latitude, longitude);
        const TFieldResult later = CallAt(state, Model, Rate.Text, latitude, longitude);
        EXPECT_EQ(now.Status, '0');
        EXPECT_EQ(later.Status, '0');
        const MainElements m = MainElementsOf(now);
        const ElementRates rates =
            RatesOf(m, Value(later.BX), Value(later.BY), Value(later.BZ), Rate.Years);
        *horizontal = m.H;
        return ChartValue(element, m, &rates);
    }

    static std::vector<ContourLine> Lines(ChartElement element, double interval) {
        const auto grid = ComputeElementGrid(
            Layout, element, {Evaluators(Model, Date), Evaluators(Model, Rate.Text), Rate.Years},
            4);
        EXPECT_TRUE(grid);
        EXPECT_EQ(grid->Failures, 0);
        std::string error;
        const auto levels = ChartLevels(element, grid->Values, interval, error);
        EXPECT_TRUE(levels) << error;
        return ContourElement(Layout, element, grid->Values, *levels);
    }

    static inline GridLayout Layout;
    static inline std::string Model, Date;
    static inline RateDate Rate;
};

TEST_F(ElementContours, VerticesLieWhereTheLibraryGivesTheirLevel) {
    // Linear interpolation between nodes 3 degrees apart: the largest differences allowed,
    // a small part of each default interval.
    const std::map<ChartElement, double> tolerance = {
        {ChartElement::D, 0.4},  {ChartElement::I, 0.2},      {ChartElement::H, 100},
        {ChartElement::X, 100},  {ChartElement::Y, 100},      {ChartElement::Z, 100},
        {ChartElement::F, 100},  {ChartElement::DDot, 0.015}, {ChartElement::IDot, 0.002},
        {ChartElement::HDot, 1}, {ChartElement::XDot, 1},     {ChartElement::YDot, 1},
        {ChartElement::ZDot, 1}, {ChartElement::FDot, 1}};
    // The direction, and with it the change of D and of H, turns fast next to the dip poles.
    const auto nearPoleUnsettled = [](ChartElement e) {
        return e == ChartElement::D || e == ChartElement::DDot || e == ChartElement::HDot;
    };
    for (const ChartElement element : kChartElements) {
        const std::vector<ContourLine> lines = Lines(element, DefaultChartInterval(element));
        ASSERT_FALSE(lines.empty()) << ChartElementName(element);
        double worst = 0;
        int checked = 0;
        for (const ContourLine& line : lines)
            for (std::size_t i = 0; i < line.Points.size(); i += 37) {
                const GeoPoint p = line.Points[i];
                double h = 0;
                const double v = LibraryValue(element, p.Latitude, p.Longitude, &h);
                if (h < 6000 && nearPoleUnsettled(element))
                    continue;
                const double off = element == ChartElement::D
                                       ? std::fabs(WrappedAngle(v - line.Level))
                                       : std::fabs(v - line.Level);
                worst = std::max(worst, off);
                ++checked;
            }
        EXPECT_GT(checked, 20) << ChartElementName(element);
        EXPECT_LE(worst, tolerance.at(element)) << ChartElementName(element);
    }
}

TEST_F(ElementContours, TheDipEquatorRunsRoundTheEarthNearTheEquator) {
    const std::vector<ContourLine> lines = Lines(ChartElement::I, 10);
    double span = 0;
    for (const ContourLine& line : lines) {
        if (line.Level != 0)
            continue;
        for (std::size_t i = 1; i < line.Points.size(); ++i)
            span += std::fabs(line.Points[i].Longitude - line.Points[i - 1].Longitude);
        for (const GeoPoint& p : line.Points)
            EXPECT_LT(std::fabs(p.Latitude), 25);
    }
    EXPECT_NEAR(span, 360, 1); // from 180 W to 180 E, once
}

TEST_F(ElementContours, EveryAnnualChangeHasItsZeroChangeLine) {
    for (const ChartElement element : kChartElements) {
        if (!IsAnnualChange(element))
            continue;
        const std::vector<ContourLine> lines = Lines(element, DefaultChartInterval(element));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const ContourLine& line) {
            return line.Level == 0;
        })) << ChartElementName(element);
    }
}

TEST(ChartLevels, WholeMultiplesOfTheIntervalOverTheKnownValues) {
    struct Case {
        ChartElement Element;
        std::vector<double> Values;
        double Interval;
        std::vector<double> Levels;
    };
    const Case cases[] = {
        {ChartElement::F, {23000, NAN, 27900, 25000}, 2000, {24000, 26000}},
        {ChartElement::Z, {-7000, 4000}, 5000, {-5000, 0}},
        {ChartElement::I, {-90, 90}, 45, {-90, -45, 0, 45, 90}},
        {ChartElement::XDot, {NAN, NAN}, 20, {}},
        {ChartElement::D, {-3, 3}, 90, {-90, 0, 90, 180}}, // D: the whole circle
    };
    for (const Case& c : cases) {
        std::string error;
        const auto levels = ChartLevels(c.Element, c.Values, c.Interval, error);
        ASSERT_TRUE(levels) << error;
        EXPECT_EQ(*levels, c.Levels) << ChartElementName(c.Element);
    }
    std::string error;
    const std::vector<double> wide = {-70000, 70000};
    EXPECT_FALSE(ChartLevels(ChartElement::Z, wide, 0.1, error)); // 1.4 million levels
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ChartLevels(ChartElement::F, wide, 0, error));
    EXPECT_FALSE(ChartLevels(ChartElement::F, wide, NAN, error));
}

} // namespace
