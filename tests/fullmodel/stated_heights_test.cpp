// stated_heights_test.cpp - the heights the official files are stated for, and the warning a
// point evaluated outside them carries.
#include "full_elements.h"
#include "model_open.h"
#include "stated_heights.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace norvane::fullmodel;

struct HeightCase {
    const char* File;
    double HeightMetres;
    bool Outside;
};

class StatedHeights : public testing::TestWithParam<HeightCase> {};

TEST_P(StatedHeights, APointOutsideThemIsWarnedOf) {
    const HeightCase& c = GetParam();
    const auto model = OpenFieldModel(std::string(NORVANE_MODELS_DIR) + "/" + c.File);
    EXPECT_EQ(IsOutsideStatedHeights(*model, c.HeightMetres), c.Outside);
    const FieldEvaluator evaluator(model);
    const auto& warnings = Evaluate(evaluator, {45, -73, c.HeightMetres, 2026}).Elements.Warnings;
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), norvane::kWarningOutsideHeights),
              c.Outside ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Files, StatedHeights,
                         testing::Values(HeightCase{"WMM2025.COF", -1000, false},
                                         HeightCase{"WMM2025.COF", -1000.5, true},
                                         HeightCase{"WMM2025.COF", 850000, false},
                                         HeightCase{"WMM2025.COF", 850001, true},
                                         HeightCase{"WMM2010.COF", -50000, true},
                                         HeightCase{"WMMHR2025.COF", 2e6, true},
                                         HeightCase{"WMMHR2025.COF", 0, false},
                                         HeightCase{"IGRF14.shc", 2e6, false},
                                         HeightCase{"IGRF14.shc", -50000, false}));

TEST(StatedHeights, OnlyTheWmmAndTheIgrfAreKnown) {
    FieldModel model;
    model.Format = ModelFormat::Cof;
    model.Name = "WMMHR-2025";
    ASSERT_NE(StatedRanges(model), nullptr);
    EXPECT_EQ(StatedRanges(model)->HighestKm, 850.0);
    model.Name = "IGRF 14";
    model.Format = ModelFormat::Shc;
    ASSERT_NE(StatedRanges(model), nullptr);
    EXPECT_FALSE(StatedRanges(model)->HighestKm.has_value());
    model.Name = "CHAOS-7";
    EXPECT_EQ(StatedRanges(model), nullptr);
    EXPECT_FALSE(IsOutsideStatedHeights(model, 1e9));
}

} // namespace
