// bench_fullmodel.cpp - the full-degree engine's costs: one point with its rates and elements
// (what a batch line computes) against GeographicLib's MagneticModel with rates on the same
// coefficients, and a grid node from its row's set-up against a node evaluated alone.
#include "field_evaluator.h"
#include "full_elements.h"
#include "geographiclib_model.h"
#include "model_open.h"

#include <GeographicLib/MagneticCircle.hpp>
#include <GeographicLib/MagneticModel.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace norvane::fullmodel;

const char* const kFiles[] = {"WMMHR2025.COF", "WMM2025.COF", "IGRF14.shc"};

std::shared_ptr<const FieldModel> Model(int index) {
    return OpenFieldModel(std::string(NORVANE_MODELS_DIR) + "/" + kFiles[index]);
}

// Points spread over the globe, 0-100 km, over the model's five years (as the batch benchmark's).
std::vector<GeodeticPoint> Points(const FieldModel& model) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-180, 180), h(0, 1e5),
        t(model.ValidTo - 5, model.ValidTo);
    std::vector<GeodeticPoint> points(1000);
    for (auto& p : points)
        p = {lat(rng), lon(rng), h(rng), t(rng)};
    return points;
}

// GeographicLib's MagneticModel on the same coefficients, through a file in its own format.
std::unique_ptr<GeographicLib::MagneticModel> Reference(const FieldModel& model) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("norvane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    norvane::fullmodel::testing::WriteGeographicLibModel(model, dir.string(), "m");
    auto reference = std::make_unique<GeographicLib::MagneticModel>("m", dir.string());
    std::filesystem::remove_all(dir);
    return reference;
}

void BM_FullPointWithRates(benchmark::State& state) {
    const auto model = Model(static_cast<int>(state.range(0)));
    const FieldEvaluator evaluator(model);
    const auto points = Points(*model);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Evaluate(evaluator, points[i]));
        i = (i + 1) % points.size();
    }
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_FullPointWithRates)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_MagneticModelWithRates(benchmark::State& state) {
    const auto model = Model(static_cast<int>(state.range(0)));
    const auto referenceModel = Reference(*model);
    const GeographicLib::MagneticModel& reference = *referenceModel;
    const auto points = Points(*model);
    std::size_t i = 0;
    for (auto _ : state) {
        const GeodeticPoint& p = points[i];
        double bx, by, bz, bxt, byt, bzt;
        reference(p.Year, p.Latitude, p.Longitude, p.HeightMetres, bx, by, bz, bxt, byt, bzt);
        benchmark::DoNotOptimize(bx + by + bz + bxt + byt + bzt);
        i = (i + 1) % points.size();
    }
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_MagneticModelWithRates)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The field vectors alone, the points handed over at once (as the batch hands a chunk of lines),
// on each path: Arg(0) the file, Arg(1) 0 scalar, 1 AVX2.
void BM_FullVectorsAtOnce(benchmark::State& state) {
    const auto model = Model(static_cast<int>(state.range(0)));
    const auto path = state.range(1) == 1 ? SynthesisPath::Avx2 : SynthesisPath::Scalar;
    if (UsablePath(path) != path) {
        state.SkipWithError("no AVX2 on this processor");
        return;
    }
    const FieldEvaluator evaluator(model, path);
    const auto points = Points(*model);
    std::vector<FieldVectors> out(points.size());
    for (auto _ : state) {
        evaluator.At(points, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
    state.SetLabel(std::string(kFiles[state.range(0)]) + " " + PathName(path));
}
BENCHMARK(BM_FullVectorsAtOnce)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A 1-degree world grid's nodes: from one row set-up per latitude, or each node alone.
void BM_GridNodesFromRows(benchmark::State& state) {
    const FieldEvaluator evaluator(Model(static_cast<int>(state.range(0))));
    for (auto _ : state)
        for (int lat = -90; lat <= 90; ++lat) {
            const FieldRow row = evaluator.Row(lat, 0, 2025.5);
            for (int lon = -180; lon <= 180; ++lon)
                benchmark::DoNotOptimize(row.At(lon));
        }
    state.SetItemsProcessed(state.iterations() * 181 * 361);
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_GridNodesFromRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GridNodesAlone(benchmark::State& state) {
    const FieldEvaluator evaluator(Model(static_cast<int>(state.range(0))));
    for (auto _ : state)
        for (int lat = -90; lat <= 90; lat += 10) // every tenth row: the cost per node is the same
            for (int lon = -180; lon <= 180; ++lon)
                benchmark::DoNotOptimize(evaluator.At({double(lat), double(lon), 0, 2025.5}));
    state.SetItemsProcessed(state.iterations() * 19 * 361);
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_GridNodesAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 0.25-degree world grid (721 rows of 1441 nodes) at one height and date, on one thread: each
// row's Legendre sums once and its nodes' longitude sums together, with the seven elements a
// grid writes (hypot, atan2) from each node's vectors; against GeographicLib's MagneticCircle
// (the field and its rates, the same coefficients) and its elements. Arg: the file.
constexpr int kQuarterRows = 721, kQuarterColumns = 1441;

std::vector<double> QuarterLongitudes() {
    std::vector<double> longitudes(kQuarterColumns);
    for (int c = 0; c < kQuarterColumns; ++c)
        longitudes[static_cast<std::size_t>(c)] = -180 + 0.25 * c;
    return longitudes;
}

double ElementsSum(double x, double y, double z) {
    const double h = std::hypot(x, y);
    return std::atan2(y, x) + std::hypot(h, z) + std::atan2(z, h);
}

void BM_QuarterGridRows(benchmark::State& state) {
    const FieldEvaluator evaluator(Model(static_cast<int>(state.range(0))));
    const auto longitudes = QuarterLongitudes();
    std::vector<FieldVectors> nodes(longitudes.size());
    for (auto _ : state)
        for (int r = 0; r < kQuarterRows; ++r) {
            evaluator.Row(90 - 0.25 * r, 0, 2026.0).At(longitudes, nodes);
            double sum = 0;
            for (const FieldVectors& v : nodes)
                sum += ElementsSum(v.X, v.Y, v.Z);
            benchmark::DoNotOptimize(sum);
        }
    state.SetItemsProcessed(state.iterations() * kQuarterRows * kQuarterColumns);
    state.SetLabel(std::string(kFiles[state.range(0)]) + " " + PathName(evaluator.Path()));
}
BENCHMARK(BM_QuarterGridRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_QuarterGridMagneticCircle(benchmark::State& state) {
    const auto model = Model(static_cast<int>(state.range(0)));
    const auto referenceModel = Reference(*model);
    const GeographicLib::MagneticModel& reference = *referenceModel;
    const auto longitudes = QuarterLongitudes();
    for (auto _ : state)
        for (int r = 0; r < kQuarterRows; ++r) {
            const GeographicLib::MagneticCircle circle = reference.Circle(2026.0, 90 - 0.25 * r, 0);
            double sum = 0;
            for (const double lon : longitudes) {
                double bx, by, bz, bxt, byt, bzt;
                circle(lon, bx, by, bz, bxt, byt, bzt);
                sum += ElementsSum(by, bx, -bz) + bxt + byt + bzt;
            }
            benchmark::DoNotOptimize(sum);
        }
    state.SetItemsProcessed(state.iterations() * kQuarterRows * kQuarterColumns);
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_QuarterGridMagneticCircle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
