// full_degree_engine_test.cpp - the official files at full degree behind the model interface:
// the default model against GeographicLib's MagneticModel on IGRF14.shc, rows as points, the
// error model and the model's identity.
#include "magnetic_model.h"

#include "field_evaluator.h"
#include "geographiclib_model.h"
#include "model_call.h"
#include "model_file_error.h"
#include "scratch_files.h"

#include <GeographicLib/MagneticModel.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace norvane::model {
namespace {

std::string ModelDirectory() {
    return std::string(NORVANE_MODELS_DIR) + "/";
}

constexpr double kToleranceNt = 0.001;

std::shared_ptr<const MagneticModel> Named(const char* name) {
    std::string error;
    ModelRequest request;
    request.Name = name;
    request.DateYear = 2025;
    const auto choice = ChooseModel(request, ModelDirectory(), error);
    return OpenModel(*choice, LibrarySettings(), 2025);
}

ModelDate AtYear(double year) {
    return *DateOfYear(year, LibrarySettings());
}

// Random points from 1900 to 2030 and the epochs of IGRF-14 exactly and a hair either side.
TEST(FullDegreeEngine, DefaultModelIsGeographicLibsOnIgrf14) {
    std::string error;
    const auto choice = ChooseModel({}, ModelDirectory(), error);
    ASSERT_TRUE(choice) << error;
    const auto model = OpenModel(*choice, LibrarySettings(), 2025);
    EXPECT_EQ(model->Identity().File, "IGRF14.shc");
    const auto dir = test::FreshDirectory();
    fullmodel::testing::WriteGeographicLibModel(model->FullDegree()->Model(), dir, "igrf14");
    const GeographicLib::MagneticModel reference("igrf14", dir);

    std::vector<double> years;
    for (int epoch = 1900; epoch <= 2030; epoch += 5)
        for (const double y : {double(epoch), std::nextafter(double(epoch), 0.0), epoch + 1e-9})
            if (y <= 2030)
                years.push_back(y);
    std::mt19937 rng(14);
    std::uniform_real_distribution<double> year(1900, 2030), lat(-90, 90), lon(-180, 180),
        height(-1, 1000);
    for (int i = 0; i < 200; ++i)
        years.push_back(year(rng));
    const auto worker = model->NewWorker();
    for (const double y : years) {
        const PointQuery q{lat(rng), lon(rng), height(rng), AtYear(y)};
        const PointResult r = worker->Point(q, Detail::Record);
        ASSERT_EQ(r.Status, '0');
        double east, north, up, eastDot, northDot, upDot;
        reference(y, static_cast<double>(q.Latitude), static_cast<double>(q.Longitude),
                  static_cast<double>(q.HeightKm * 1000), east, north, up, eastDot, northDot,
                  upDot);
        const FieldElements& e = *r.Elements;
        for (const double d :
             {e.X - north, e.Y - east, e.Z + up, e.XDot - northDot, e.YDot - eastDot,
              e.ZDot + upDot, r.Values.BX - north, r.Values.BY - east, r.Values.BZ + up})
            ASSERT_LE(std::abs(d), kToleranceNt)
                << y << " at " << q.Latitude << ", " << q.Longitude << ", " << q.HeightKm;
    }
}

TEST(FullDegreeEngine, RowsGiveThePointsValues) {
    const auto model = Named("WMMHR");
    const std::vector<double> longitudes = {-180, -73.6, 0, 12.25, 179.9};
    const auto columns = model->Columns(longitudes);
    const auto worker = model->NewWorker();
    std::vector<NodeResult> nodes(longitudes.size());
    const ModelDate date = AtYear(2026.37);
    for (const double latitude : {-89.5, -30.0, 0.0, 45.5, 89.5}) {
        worker->Row(*columns, latitude, 3.5L, date, nodes);
        for (std::size_t i = 0; i < longitudes.size(); ++i) {
            const PointResult p =
                worker->Point({latitude, longitudes[i], 3.5L, date}, Detail::Record);
            ASSERT_EQ(nodes[i].Status, '0');
            EXPECT_NEAR(nodes[i].Elements.X, p.Elements->X, kToleranceNt);
            EXPECT_NEAR(nodes[i].Elements.Z, p.Elements->Z, kToleranceNt);
            EXPECT_NEAR(nodes[i].Elements.D, p.Elements->D, 1e-7);
            EXPECT_NEAR(nodes[i].YDot, p.Elements->YDot, kToleranceNt);
            ASSERT_TRUE(nodes[i].Sigma && p.Sigma);
            EXPECT_NEAR(nodes[i].Sigma->H, p.Sigma->H, 1e-9);
        }
    }
}

TEST(FullDegreeEngine, NamesItsFileWarnsAndGivesSigmas) {
    const auto model = Named("WMM");
    const ModelIdentity& id = model->Identity();
    EXPECT_EQ(id.Kind, Engine::FullDegree);
    EXPECT_EQ(id.Name, "WMM-2025");
    EXPECT_EQ(id.File, "WMM2025.COF");
    EXPECT_EQ(id.Epoch, 2025);
    EXPECT_EQ(id.Degree, 12);
    EXPECT_EQ(id.ValidFrom, 2025);
    EXPECT_EQ(id.ValidTo, 2030);
    EXPECT_EQ(id.Sha256.size(), 64u);
    const auto worker = model->NewWorker();
    const PointResult r = worker->Point({45.5L, -73.6L, 1000.0L, AtYear(2031)}, Detail::Record);
    ASSERT_EQ(r.Status, '0');
    EXPECT_EQ(r.Elements->Warnings,
              (std::vector<std::string>{kWarningExtrapolated, kWarningOutsideHeights}));
    EXPECT_EQ(model->Warnings(AtYear(2031), 1000), r.Elements->Warnings);
    ASSERT_TRUE(r.Sigma);
    EXPECT_GT(r.Sigma->F, 0);
    EXPECT_EQ(r.Values.Variation, r.Elements->D);
    EXPECT_FALSE(Named("IGRF")->NewWorker()->Point({0, 0, 0, AtYear(2020)}, Detail::Record).Sigma);
}

TEST(FullDegreeEngine, AnswersADateItCannotReadAsTheLibraryDoes) {
    const auto model = Named("IGRF"); // held: a worker borrows its model
    const auto worker = model->NewWorker();
    EXPECT_EQ(worker->Point({0, 0, 0, ModelDate{"someday", 0}}, Detail::Record).Status, '3');
}

TEST(FullDegreeEngine, RefusesAFileThatDoesNotRead) {
    const std::string path = test::FreshDirectory() + "broken.COF";
    test::WriteFile(path, "not a model\n");
    EXPECT_THROW(OpenModel({Engine::FullDegree, path}, LibrarySettings(), 2025),
                 fullmodel::ModelFileError);
}

} // namespace
} // namespace norvane::model
