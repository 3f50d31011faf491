// chart_budget_test.cpp - the charts' vertex budget: each element's least interval keeps every
// model of the series within it, a chart beyond it is refused with the interval that would do,
// and the labels of each element.
#include "chart_budget.h"
#include "chart_compute.h"
#include "chart_labels.h"

#include "real48.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

using norvane::ChartElement;

norvane::ChartRequest Request(int year, ChartElement element, double interval) {
    norvane::ChartRequest r;
    const std::string y = std::to_string(year);
    r.Input = {norvane::test::ModelDirectory() + "/IGRF" + y + ".MD",
               "06/15/" + y,
               norvane::Store(0.0L),
               {}};
    r.Element = element;
    r.Interval = interval;
    r.Later = norvane::RateDate{"06/15/" + std::to_string(year + 1), 365.0 / 365.25};
    r.Jobs = 2;
    return r;
}

TEST(ChartBudget, EachElementsLeastIntervalDrawsEveryModelOfTheSeriesWithinIt) {
    const std::atomic<bool> cancel{false};
    for (const int year : {1900, 1960, 2025})
        for (const ChartElement e : norvane::kChartElements) {
            const double least = norvane::ChartIntervalRange(e).Least;
            const auto layers = norvane::ComputeChart(Request(year, e, least), cancel);
            ASSERT_TRUE(layers);
            SCOPED_TRACE(std::to_string(year) + " " + norvane::ChartElementName(e));
            EXPECT_EQ(layers->Problem, "");
            EXPECT_EQ(layers->Interval, least);
            long long vertices = 0;
            for (const auto& line : layers->Lines)
                vertices += static_cast<long long>(line.Points.size());
            EXPECT_GT(vertices, 0);
            EXPECT_LE(vertices, norvane::kChartVertexBudget);
        }
}

TEST(ChartBudget, AChartBeyondItIsRefusedBeforeItsLinesAreTraced) {
    const std::atomic<bool> cancel{false};
    const auto layers = norvane::ComputeChart(Request(2025, ChartElement::D, 0.05), cancel);
    ASSERT_TRUE(layers);
    EXPECT_TRUE(layers->Lines.empty());
    EXPECT_EQ(layers->Interval, 0);
    EXPECT_GT(layers->Vertices, norvane::kChartVertexBudget);
    EXPECT_NE(layers->Problem.find("more than the map draws at once (120000); choose "),
              std::string::npos)
        << layers->Problem;
    EXPECT_NE(layers->Problem.find("° or more"), std::string::npos) << layers->Problem;
}

TEST(ChartBudget, TheRefusalNamesAnIntervalThatFits) {
    struct Case {
        ChartElement Element;
        double Interval;
        long long Vertices;
        const char* Says; // empty: within the budget
    } cases[] = {
        {ChartElement::F, 100, 120000, ""},
        {ChartElement::F, 100, 120001, "choose 200 nT or more"},
        {ChartElement::F, 100, 130000, "choose 200 nT or more"},
        {ChartElement::D, 0.1, 1200000, "choose 1° or more"},
        {ChartElement::D, 0.1, 1300000, "choose 2° or more"},
        {ChartElement::Z, 100, 280000, "choose 250 nT or more"},
        {ChartElement::DDot, 0.1 / 60, 1000000, "choose 1′/yr or more"},
        {ChartElement::ZDot, 1, 400000, "choose 5 nT/yr or more"},
    };
    for (const Case& c : cases) {
        const std::string text = norvane::ChartOverBudget(c.Element, c.Interval, c.Vertices);
        if (*c.Says == 0)
            EXPECT_EQ(text, "");
        else
            EXPECT_NE(text.find(c.Says), std::string::npos) << text;
    }
}

TEST(ChartLabels, OneStyleForEachElementWithItsUnit) {
    struct Case {
        ChartElement Element;
        double Level;
        const char* Label;
    } cases[] = {
        {ChartElement::D, 10, "10°E"},
        {ChartElement::D, -10, "10°W"},
        {ChartElement::D, 0, "0°"},
        {ChartElement::D, 180, "180°"},
        {ChartElement::D, 2.5, "2.5°E"},
        {ChartElement::I, -60, "-60°"},
        {ChartElement::F, 50000, "50000 nT"},
        {ChartElement::DDot, 5.0 / 60, "+5′/yr"},
        {ChartElement::DDot, -5.0 / 60, "−5′/yr"},
        {ChartElement::DDot, 0, "0′/yr"},
        {ChartElement::IDot, 2.0 / 60, "2′/yr"},
        {ChartElement::ZDot, -20, "-20 nT/yr"},
        {ChartElement::ZDot, 0, "0 nT/yr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(norvane::ChartLevelLabel(c.Element, c.Level), c.Label);
    EXPECT_EQ(norvane::ChartIntervalText(ChartElement::DDot, 5.0 / 60), "5′/yr");
    EXPECT_EQ(norvane::ChartIntervalText(ChartElement::D, 10), "10°");
    EXPECT_EQ(norvane::ChartIntervalText(ChartElement::H, 2000), "2000 nT");
}

} // namespace
