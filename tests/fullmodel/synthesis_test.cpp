// synthesis_test.cpp - the full-degree sums against GeographicLib's MagneticModel within 1e-4 nT
// (rates 1e-6 nT/yr), on the poles and a centimetre from them, and the same bits from the scalar
// and AVX2 paths, from rows and points, however the points are grouped.
#include "field_evaluator.h"
#include "geographiclib_model.h"
#include "model_open.h"

#include <GeographicLib/MagneticModel.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace norvane::fullmodel {
namespace {

constexpr double kValueTolerance = 1e-4; // nT
constexpr double kRateTolerance = 1e-6;  // nT per year
// A centimetre along the meridian, in degrees of latitude.
constexpr double kCentimetre = 0.01 / 111000.0;

std::string ModelPath(const char* file) {
    return std::string(NORVANE_MODELS_DIR) + "/" + file;
}

std::unique_ptr<GeographicLib::MagneticModel> Reference(const FieldModel& model) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("norvane-synthesis-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    testing::WriteGeographicLibModel(model, dir.string(), "m");
    auto reference = std::make_unique<GeographicLib::MagneticModel>("m", dir.string());
    std::filesystem::remove_all(dir);
    return reference;
}

// Points over the model's span and a year either side of it, and on every segment start and a
// hair either side; a sixth on a pole, a sixth a centimetre from one, some on the 180th
// meridian; heights from 1 km below the ellipsoid to 1000 km above it.
std::vector<GeodeticPoint> Points(const FieldModel& model, int count, std::mt19937& rng) {
    std::vector<double> times;
    for (const ModelSegment& s : model.Segments)
        for (const double t : {s.Start, std::nextafter(s.Start, -1e9), s.Start + 1e-9})
            times.push_back(t);
    times.push_back(model.ValidTo);
    std::uniform_real_distribution<double> year(model.ValidFrom - 1, model.ValidTo + 1);
    while (times.size() < static_cast<std::size_t>(count))
        times.push_back(year(rng));
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), height(-1000, 1e6);
    std::vector<GeodeticPoint> points;
    for (std::size_t i = 0; i < times.size(); ++i) {
        GeodeticPoint p{lat(rng), lon(rng), height(rng), times[i]};
        const double pole = i % 2 == 0 ? 90.0 : -90.0;
        if (i % 6 == 1)
            p.Latitude = pole;
        if (i % 6 == 2)
            p.Latitude = pole > 0 ? pole - kCentimetre : pole + kCentimetre;
        if (i % 7 == 3)
            p.Longitude = 180.0;
        points.push_back(p);
    }
    return points;
}

void ExpectNearReference(const GeographicLib::MagneticModel& reference, const GeodeticPoint& p,
                         const FieldVectors& v, const std::string& what) {
    double east, north, up, eastDot, northDot, upDot;
    reference(p.Year, p.Latitude, p.Longitude, p.HeightMetres, east, north, up, eastDot, northDot,
              upDot);
    const std::string where = what + " at " + std::to_string(p.Latitude) + ", " +
                              std::to_string(p.Longitude) + ", " + std::to_string(p.HeightMetres) +
                              " m, " + std::to_string(p.Year);
    EXPECT_NEAR(v.X, north, kValueTolerance) << where;
    EXPECT_NEAR(v.Y, east, kValueTolerance) << where;
    EXPECT_NEAR(v.Z, -up, kValueTolerance) << where;
    EXPECT_NEAR(v.XDot, northDot, kRateTolerance) << where;
    EXPECT_NEAR(v.YDot, eastDot, kRateTolerance) << where;
    EXPECT_NEAR(v.ZDot, -upDot, kRateTolerance) << where;
}

bool SameBits(const FieldVectors& a, const FieldVectors& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Case {
    const char* File;
    int Points;
};

class ShippedModel : public ::testing::TestWithParam<Case> {};

TEST_P(ShippedModel, MeetsMagneticModelEverywhereIncludingThePoles) {
    const auto model = OpenFieldModel(ModelPath(GetParam().File));
    const auto reference = Reference(*model);
    std::mt19937 rng(20270103);
    const auto points = Points(*model, GetParam().Points, rng);
    const FieldEvaluator evaluator(model);
    std::vector<FieldVectors> batch(points.size());
    evaluator.At(points, batch);
    for (std::size_t i = 0; i < points.size(); ++i)
        ExpectNearReference(*reference, points[i], batch[i], GetParam().File);
}

// Every path against every other, and against itself grouped otherwise: one at a time, in
// groups of three, reversed, and from a row of the point's latitude.
TEST_P(ShippedModel, EveryPathAndGroupingGivesTheSameBits) {
    const auto model = OpenFieldModel(ModelPath(GetParam().File));
    std::mt19937 rng(7);
    const auto points = Points(*model, GetParam().Points, rng);
    const FieldEvaluator scalar(model, SynthesisPath::Scalar);
    std::vector<FieldVectors> expected(points.size());
    scalar.At(points, expected);
    std::vector<SynthesisPath> paths{SynthesisPath::Scalar};
    if (Avx2Available())
        paths.push_back(SynthesisPath::Avx2);
    for (const SynthesisPath path : paths) {
        const FieldEvaluator evaluator(model, path);
        ASSERT_EQ(evaluator.Path(), path);
        std::vector<FieldVectors> all(points.size());
        evaluator.At(points, all);
        std::vector<GeodeticPoint> reversed(points.rbegin(), points.rend());
        std::vector<FieldVectors> backwards(points.size());
        evaluator.At(reversed, backwards);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string where = std::string(PathName(path)) + " point " + std::to_string(i);
            EXPECT_TRUE(SameBits(all[i], expected[i])) << where;
            EXPECT_TRUE(SameBits(backwards[points.size() - 1 - i], expected[i])) << where;
            EXPECT_TRUE(SameBits(evaluator.At(points[i]), expected[i])) << where;
            const GeodeticPoint& p = points[i];
            const FieldRow row = evaluator.Row(p.Latitude, p.HeightMetres, p.Year);
            EXPECT_TRUE(SameBits(row.At(p.Longitude), expected[i])) << where << " from its row";
        }
        for (std::size_t first = 0; first < points.size(); first += 3) {
            const std::size_t n = std::min<std::size_t>(3, points.size() - first);
            std::vector<FieldVectors> three(n);
            evaluator.At(std::span(points).subspan(first, n), three);
            for (std::size_t k = 0; k < n; ++k)
                EXPECT_TRUE(SameBits(three[k], expected[first + k])) << PathName(path);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedModel,
                         ::testing::Values(Case{"WMM2010.COF", 60}, Case{"WMM2015.COF", 60},
                                           Case{"WMM2020.COF", 60}, Case{"WMM2025.COF", 60},
                                           Case{"WMMHR2025.COF", 60}, Case{"IGRF14.shc", 200}),
                         [](const auto& info) {
                             std::string name = info.param.File;
                             return name.substr(0, name.find('.'));
                         });

// A row's longitudes in one call: each node as the point alone, on every path.
TEST(FieldRow, ManyLongitudesAtOnceAreEachPointsOwnBits) {
    const auto model = OpenFieldModel(ModelPath("WMMHR2025.COF"));
    std::vector<double> longitudes;
    for (double lon = -180; lon <= 180; lon += 7.25)
        longitudes.push_back(lon);
    for (const SynthesisPath path : {SynthesisPath::Scalar, SynthesisPath::Avx2}) {
        const FieldEvaluator evaluator(model, path);
        for (const double latitude : {-90.0, -89.99, -33.3, 0.0, 61.5, 90.0 - kCentimetre}) {
            const FieldRow row = evaluator.Row(latitude, 2500, 2026.75);
            std::vector<FieldVectors> nodes(longitudes.size());
            row.At(longitudes, nodes);
            for (std::size_t i = 0; i < longitudes.size(); ++i)
                EXPECT_TRUE(
                    SameBits(nodes[i], evaluator.At({latitude, longitudes[i], 2500, 2026.75})))
                    << PathName(path) << " " << latitude << ", " << longitudes[i];
        }
    }
}

// A model of degree 1500 has terms P(n,m) / sin^m theta near 1e310 on the axis: the scaled sums
// keep them, and the points near the poles still meet MagneticModel.
TEST(HighDegree, StaysFiniteAndExactNearThePoles) {
    constexpr int kDegree = 1500;
    auto model = std::make_shared<FieldModel>();
    model->Name = "synthetic";
    model->Epoch = model->ValidFrom = 2020;
    model->ValidTo = 2025;
    model->Degree = kDegree;
    ModelSegment segment{2020, ZeroSet(kDegree), ZeroSet(kDegree)};
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int n = 1; n <= kDegree; ++n)
        for (int m = 0; m <= n; ++m) {
            const double size = n == 1 ? 30000.0 : 3000.0 / (n * std::sqrt(double(n)));
            SetGH(segment.Field, n, m, size * unit(rng), m == 0 ? 0.0 : size * unit(rng));
            if (n <= 12)
                SetGH(segment.Rate, n, m, 0.01 * size * unit(rng),
                      m == 0 ? 0.0 : 0.01 * size * unit(rng));
        }
    model->Segments.push_back(std::move(segment));
    const auto reference = Reference(*model);
    const FieldEvaluator evaluator(model);
    for (const GeodeticPoint p :
         {GeodeticPoint{90, 20, 0, 2021}, GeodeticPoint{-90 + kCentimetre, -100, 300e3, 2022.5},
          GeodeticPoint{89.9, 170, 50e3, 2024}, GeodeticPoint{-45, 33, 0, 2023}}) {
        const FieldVectors v = evaluator.At(p);
        for (const double x : {v.X, v.Y, v.Z, v.XDot, v.YDot, v.ZDot})
            ASSERT_TRUE(std::isfinite(x)) << p.Latitude;
        ExpectNearReference(*reference, p, v, "degree 1500");
    }
}

} // namespace
} // namespace norvane::fullmodel
