// model_ranges_test.cpp - the shipped models' years and heights: the model year a date calls for,
// the model a file path names, and the heights outside a model's stated range.
#include "model_ranges.h"

#include <gtest/gtest.h>

using namespace norvane;

namespace {

TEST(ModelRangesTest, TheModelYearIsTheDatesRoundedDownWithinTheShippedYears) {
    const struct {
        const char* Model;
        int DateYear;
        int ModelYear;
    } cases[] = {
        {"IGRF", 2026, 2025}, {"IGRF", 1953, 1950}, {"IGRF", 1950, 1950}, {"IGRF", 1899, 1900},
        {"IGRF", 100, 1900},  {"IGRF", 9999, 2025}, {"WMM", 2012, 2010},  {"WMM", 2000, 2010},
        {"WMM", 2024, 2020},  {"WMM", 2031, 2025},
    };
    for (const auto& c : cases) {
        const ModelRanges* model = RangesOf(c.Model);
        ASSERT_NE(model, nullptr) << c.Model;
        EXPECT_EQ(ModelYearFor(*model, c.DateYear), c.ModelYear) << c.Model << ' ' << c.DateYear;
    }
    EXPECT_EQ(RangesOf("EMM"), nullptr);
}

TEST(ModelRangesTest, AFilePathNamesItsModelByTheLettersBeforeTheYear) {
    EXPECT_EQ(RangesOfPath("/opt/norvane/WMM2025.MD"), RangesOf("WMM"));
    EXPECT_EQ(RangesOfPath("wmm2020.md"), RangesOf("WMM"));
    EXPECT_EQ(RangesOfPath("/x/IGRF1995.MD"), RangesOf("IGRF"));
    EXPECT_EQ(RangesOfPath("/WMM/other2025.MD"), nullptr);
    EXPECT_EQ(RangesOfPath("WMMHR2025.MD"), nullptr);
    EXPECT_EQ(RangesOfPath(""), nullptr);
}

TEST(ModelRangesTest, OnlyAStatedHeightRangeIsLeft) {
    const ModelRanges& wmm = *RangesOf("WMM");
    const ModelRanges& igrf = *RangesOf("IGRF");
    const struct {
        long double Km;
        bool OutsideWmm;
    } cases[] = {{-1.0001L, true}, {-1, false},   {0, false},  {850, false},
                 {850.001L, true}, {-5999, true}, {1e6L, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(OutsideHeightRange(wmm, c.Km), c.OutsideWmm) << static_cast<double>(c.Km);
        EXPECT_FALSE(OutsideHeightRange(igrf, c.Km)) << static_cast<double>(c.Km);
    }
}

} // namespace
