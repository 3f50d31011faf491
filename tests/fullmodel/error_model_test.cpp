// error_model_test.cpp - the published error models, found by the header's name.
#include "error_model.h"
#include "model_open.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace norvane::fullmodel {
namespace {

TEST(ErrorModel, DeclinationGrowsAsTheHorizontalFieldWeakens) {
    const auto wmm = PublishedErrorModel("WMM-2025");
    ASSERT_TRUE(wmm);
    // sqrt(c^2 + (k/H)^2), never c/H.
    const Sigmas strong = SigmasAt(*wmm, 20000);
    EXPECT_NEAR(*strong.D, std::sqrt(0.26 * 0.26 + std::pow(5417.0 / 20000, 2)), 1e-12);
    const Sigmas weak = SigmasAt(*wmm, 1000);
    EXPECT_NEAR(*weak.D, std::sqrt(0.26 * 0.26 + 5.417 * 5.417), 1e-12);
    EXPECT_EQ(weak.X, 137);
    EXPECT_EQ(weak.I, 0.20);
    EXPECT_FALSE(SigmasAt(*wmm, 0).D.has_value());
}

// Near the dip poles k/H grows without bound (4.2e7 degrees at the WMM2025 north dip pole): the
// sigma stops at 180 degrees, as NOAA's software gives it.
TEST(ErrorModel, TheDeclinationsSigmaIsAtMost180Degrees) {
    const auto wmm = PublishedErrorModel("WMM-2025");
    ASSERT_TRUE(wmm);
    const struct {
        double H, Sigma;
    } cases[] = {{5417.0 / 179.0, std::hypot(0.26, 179.0)},
                 {5417.0 / 180.0, 180.0},
                 {10.0, 180.0},
                 {1.3e-4, 180.0},
                 {1e-300, 180.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(*SigmasAt(*wmm, c.H).D, c.Sigma, 1e-9) << c.H;
}

// The figures of NOAA's software, row by row (fullmodel/error_model.cpp names each source).
TEST(ErrorModel, TheFiguresOfNoaasSoftware) {
    const struct {
        const char* Name;
        ErrorModel Expected;
    } cases[] = {{"WMM-2025", {137, 89, 141, 133, 138, 0.20, 0.26, 5417}},
                 {"WMMHR-2025", {135, 85, 134, 130, 134, 0.19, 0.25, 5205}},
                 {"WMM-2020", {131, 94, 157, 128, 145, 0.21, 0.26, 5625}},
                 {"WMM-2015", {138, 89, 165, 133, 152, 0.22, 0.24, 5432}}};
    for (const auto& c : cases) {
        const auto m = PublishedErrorModel(c.Name);
        ASSERT_TRUE(m) << c.Name;
        const ErrorModel& e = c.Expected;
        EXPECT_EQ(std::vector<double>({m->X, m->Y, m->Z, m->H, m->F, m->I, m->DConstant, m->DPerH}),
                  std::vector<double>({e.X, e.Y, e.Z, e.H, e.F, e.I, e.DConstant, e.DPerH}))
            << c.Name;
    }
}

TEST(ErrorModel, OnlyTheModelsThatPublishOne) {
    struct Case {
        const char* Name;
        bool Has;
        double H;
    } cases[] = {{"WMM-2025", true, 133},  {"WMMHR-2025", true, 130}, {"WMM-2020", true, 128},
                 {"WMM-2015v2", false, 0}, {"WMM-2015", true, 133},   {"WMM-2010", false, 0},
                 {"IGRF 14", false, 0},    {"wmm-2025", false, 0}};
    for (const Case& c : cases) {
        const auto model = PublishedErrorModel(c.Name);
        EXPECT_EQ(model.has_value(), c.Has) << c.Name;
        if (model) {
            EXPECT_EQ(model->H, c.H) << c.Name;
        }
    }
}

TEST(ErrorModel, ShippedFilesCarryTheirs) {
    const std::string dir = NORVANE_MODELS_DIR;
    EXPECT_TRUE(OpenFieldModel(dir + "/WMMHR2025.COF")->Uncertainty);
    EXPECT_TRUE(OpenFieldModel(dir + "/WMM2020.COF")->Uncertainty);
    EXPECT_FALSE(OpenFieldModel(dir + "/WMM2015.COF")->Uncertainty); // WMM-2015v2
    EXPECT_FALSE(OpenFieldModel(dir + "/WMM2010.COF")->Uncertainty);
    EXPECT_FALSE(OpenFieldModel(dir + "/IGRF14.shc")->Uncertainty);
}

} // namespace
} // namespace norvane::fullmodel
