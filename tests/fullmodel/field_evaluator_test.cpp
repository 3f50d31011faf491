// field_evaluator_test.cpp - the engine against GeographicLib's MagneticModel on the same
// coefficients: points and rows, every shipped file over its whole span and past it.
#include "field_evaluator.h"
#include "geographiclib_model.h"
#include "model_open.h"

#include <GeographicLib/MagneticModel.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace norvane::fullmodel {
namespace {

constexpr double kToleranceNt = 0.001;

struct Case {
    const char* File;
    double From, To; // the span of times drawn, decimal years
    int Points;
};

std::string ModelPath(const char* file) {
    return std::string(NORVANE_MODELS_DIR) + "/" + file;
}

// Times: random over the span, and every segment start exactly and a hair either side of it.
std::vector<double> Times(const FieldModel& model, const Case& c, std::mt19937& rng) {
    std::vector<double> times;
    for (const ModelSegment& s : model.Segments)
        for (const double t : {s.Start, std::nextafter(s.Start, -1e9), s.Start + 1e-9})
            times.push_back(t);
    times.push_back(model.ValidTo);
    std::uniform_real_distribution<double> year(c.From, c.To);
    for (int i = 0; i < c.Points; ++i)
        times.push_back(year(rng));
    return times;
}

class AgainstMagneticModel : public ::testing::TestWithParam<Case> {
  protected:
    static std::filesystem::path Directory() {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("norvane-fullmodel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }
};

TEST_P(AgainstMagneticModel, PointsAndRowsAgreeWithinAThousandthOfANanotesla) {
    const Case c = GetParam();
    const auto model = OpenFieldModel(ModelPath(c.File));
    const FieldEvaluator evaluator(model);
    const auto dir = Directory();
    testing::WriteGeographicLibModel(*model, dir.string(), "m");
    const GeographicLib::MagneticModel reference("m", dir.string());
    std::filesystem::remove_all(dir);

    std::mt19937 rng(20250615);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), height(0, 1e6);
    const auto times = Times(*model, c, rng);
    double worst = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Every fifth point sits on a pole or on the 180th meridian.
        GeodeticPoint p{lat(rng), lon(rng), height(rng), times[i]};
        if (i % 5 == 1)
            p.Latitude = i % 10 == 1 ? 90.0 : -90.0;
        if (i % 5 == 2)
            p.Longitude = 180.0;
        const FieldVectors v = evaluator.At(p);
        double east, north, up, eastDot, northDot, upDot;
        reference(p.Year, p.Latitude, p.Longitude, p.HeightMetres, east, north, up, eastDot,
                  northDot, upDot);
        const double diffs[] = {v.X - north,       v.Y - east,       v.Z + up,
                                v.XDot - northDot, v.YDot - eastDot, v.ZDot + upDot};
        for (const double d : diffs) {
            worst = std::max(worst, std::abs(d));
            ASSERT_LE(std::abs(d), kToleranceNt)
                << c.File << " at " << p.Latitude << ", " << p.Longitude << ", " << p.HeightMetres
                << " m, " << p.Year;
        }
        // The same point from a row of its latitude.
        if (i % 4 == 0) {
            const FieldVectors r =
                evaluator.Row(p.Latitude, p.HeightMetres, p.Year).At(p.Longitude);
            for (const double d : {r.X - v.X, r.Y - v.Y, r.Z - v.Z, r.XDot - v.XDot,
                                   r.YDot - v.YDot, r.ZDot - v.ZDot})
                ASSERT_LE(std::abs(d), kToleranceNt) << c.File << " row at " << p.Latitude;
        }
    }
    RecordProperty("worst_nT", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(
    ShippedFiles, AgainstMagneticModel,
    ::testing::Values(Case{"WMM2010.COF", 2009, 2016, 40}, Case{"WMM2015.COF", 2014, 2021, 40},
                      Case{"WMM2020.COF", 2019, 2026, 40}, Case{"WMM2025.COF", 2024, 2031, 40},
                      Case{"WMMHR2025.COF", 2024, 2031, 30}, Case{"IGRF14.shc", 1895, 2040, 150}),
    [](const auto& info) {
        std::string name = info.param.File;
        return name.substr(0, name.find('.'));
    });

TEST(FieldEvaluator, IgrfIsContinuousAcrossItsEpochsAndLinearPast2030) {
    const FieldEvaluator evaluator(OpenFieldModel(ModelPath("IGRF14.shc")));
    for (double epoch = 1905; epoch <= 2030; epoch += 5) {
        const FieldVectors before = evaluator.At({40, 10, 0, epoch - 1e-7});
        const FieldVectors at = evaluator.At({40, 10, 0, epoch});
        EXPECT_NEAR(before.X, at.X, 1e-3) << epoch;
        EXPECT_NEAR(before.Z, at.Z, 1e-3) << epoch;
    }
    // From 2025 on, one straight line: the rate stays and the field moves by it.
    const FieldVectors a = evaluator.At({-30, 120, 5000, 2031});
    const FieldVectors b = evaluator.At({-30, 120, 5000, 2036});
    EXPECT_NEAR(b.X - a.X, 5 * a.XDot, 1e-6);
    EXPECT_EQ(a.ZDot, b.ZDot);
    EXPECT_TRUE(evaluator.IsExtrapolated(2031));
    EXPECT_TRUE(evaluator.IsExtrapolated(2030));
    EXPECT_FALSE(evaluator.IsExtrapolated(2029.999));
    EXPECT_FALSE(evaluator.IsExtrapolated(1900));
    EXPECT_TRUE(evaluator.IsExtrapolated(1899.99));
}

} // namespace
} // namespace norvane::fullmodel
