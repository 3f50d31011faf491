// tables_engine_test.cpp - the library's tables behind the model interface: record for record
// what ZELKORC gives, the elements of its two calls, rows as points, and the model's identity.
#include "magnetic_model.h"

#include "call_args.h"
#include "elements_call.h"
#include "model_call.h"
#include "real48.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace norvane::model {
namespace {

std::string ModelDirectory() {
    return std::string(NORVANE_MODELS_DIR) + "/";
}

RegionalSettings Settings() {
    return LibrarySettings();
}

ModelDate DateOf(const char* iso) {
    std::string why;
    return *ReadModelDate(iso, Settings(), 2025, why);
}

std::shared_ptr<const MagneticModel> Tables(const std::string& file) {
    return OpenModel({Engine::Tables, ModelDirectory() + file}, Settings(), 2025);
}

TFieldResult Zelkorc(const PointQuery& q, const std::string& path) {
    const auto args = FittedCallArgs(q.Date.DayText, q.Latitude, q.Longitude, q.HeightKm, path);
    return ZELKORC(args->Date, args->Latitude, args->Longitude, args->Elevation, args->Model);
}

bool SameBytes(const TFieldResult& a, const TFieldResult& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(TablesEngine, GivesZelkorcsRecordsAndElements) {
    const char* dates[] = {"1985-03-01", "2021-07-15", "2025-06-15", "2031-01-01"};
    const char* files[] = {"IGRF1985.MD", "IGRF2020.MD", "WMM2025.MD", "IGRF2025.MD"};
    std::mt19937 rng(26);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), height(-1, 900);
    for (int f = 0; f < 4; ++f) {
        const auto model = Tables(files[f]);
        const auto worker = model->NewWorker();
        for (int i = 0; i < 50; ++i) {
            const PointQuery q{lat(rng), lon(rng), height(rng), DateOf(dates[f])};
            const TFieldResult expected = Zelkorc(q, model->Identity().Path);
            const PointResult record = worker->Point(q, Detail::Record);
            ASSERT_TRUE(record.Record);
            EXPECT_TRUE(SameBytes(*record.Record, expected)) << files[f] << " point " << i;
            EXPECT_EQ(record.Status, expected.Status);
            EXPECT_FALSE(record.Elements);
            EXPECT_EQ(record.Values.BX, static_cast<double>(Widen(expected.BX)));

            const PointResult full = worker->Point(q, Detail::Elements);
            const auto args = FittedCallArgs(q.Date.DayText, q.Latitude, q.Longitude, q.HeightKm,
                                             model->Identity().Path);
            const ElementsOutcome outcome =
                CompleteElements(expected, *args, Settings(), 2025, [](const CallArgs& a) {
                    return ZELKORC(a.Date, a.Latitude, a.Longitude, a.Elevation, a.Model);
                });
            ASSERT_TRUE(full.Elements && outcome.Elements);
            EXPECT_EQ(full.Elements->DDot, outcome.Elements->DDot);
            EXPECT_EQ(full.Elements->FDot, outcome.Elements->FDot);
            EXPECT_EQ(full.Elements->Warnings, outcome.Elements->Warnings);
            EXPECT_EQ(full.Elements->GridZone, outcome.Elements->GridZone);
            EXPECT_FALSE(full.Sigma);
        }
    }
}

TEST(TablesEngine, RowsGiveThePointsRecords) {
    const auto model = Tables("IGRF2025.MD");
    const std::vector<double> longitudes = {-180, -97.5, -0.25, 0, 33.3, 179.75};
    const auto columns = model->Columns(longitudes);
    const auto worker = model->NewWorker();
    std::vector<NodeResult> nodes(longitudes.size());
    const ModelDate date = DateOf("2026-02-01");
    for (const double latitude : {-90.0, -45.5, 0.0, 60.25, 90.0}) {
        worker->Row(*columns, latitude, 12.5L, date, nodes);
        for (std::size_t i = 0; i < longitudes.size(); ++i) {
            const TFieldResult expected =
                Zelkorc({latitude, longitudes[i], 12.5L, date}, model->Identity().Path);
            EXPECT_TRUE(SameBytes(nodes[i].Record, expected)) << latitude << " " << longitudes[i];
            EXPECT_EQ(nodes[i].Elements.D, MainElementsOf(expected).D);
            EXPECT_EQ(nodes[i].Elements.F, MainElementsOf(expected).F);
        }
    }
}

TEST(TablesEngine, AnswersTheLibrarysStatusesAndInput) {
    const auto missing =
        OpenModel({Engine::Tables, test::FreshDirectory() + "IGRF2025.MD"}, Settings(), 2025);
    EXPECT_EQ(missing->Identity().Sha256, "");
    EXPECT_EQ(
        missing->NewWorker(true)->Point({45, 7, 0, DateOf("2025-01-01")}, Detail::Record).Status,
        '1');
    const auto model = Tables("IGRF2025.MD");
    const auto worker = model->NewWorker();
    ModelDate unreadable{"13/45/2025", 0};
    EXPECT_EQ(worker->Point({45, 7, 0, unreadable}, Detail::Elements).Status, '3');
    ModelDate tooLong{"2025-01-01T00:00", 2025};
    EXPECT_EQ(worker->Point({45, 7, 0, tooLong}, Detail::Record).Status, kStatusInput);
    EXPECT_EQ(worker->Point({45, 7, 1e40L, DateOf("2025-01-01")}, Detail::Record).Status,
              kStatusInput);
}

TEST(TablesEngine, NamesItsFileAndWarns) {
    const auto model = Tables("WMM2020.MD");
    const ModelIdentity& id = model->Identity();
    EXPECT_EQ(id.Kind, Engine::Tables);
    EXPECT_EQ(id.Name, "WMM2020");
    EXPECT_EQ(id.File, "WMM2020.MD");
    EXPECT_EQ(id.Epoch, 2020);
    EXPECT_EQ(id.ValidTo, 2025);
    EXPECT_EQ(id.Degree, 12);
    EXPECT_EQ(id.Sha256.size(), 64u);
    EXPECT_EQ(model->Warnings(DateOf("2026-01-01"), 900),
              (std::vector<std::string>{kWarningExtrapolated, kWarningOutsideHeights}));
    EXPECT_TRUE(model->Warnings(DateOf("2024-12-31"), 0).empty());
    ASSERT_NE(model->StatedHeights(), nullptr);
    EXPECT_EQ(model->FullDegree(), nullptr);
}

} // namespace
} // namespace norvane::model
