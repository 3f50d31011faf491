// bench_grid.cpp - the cost of the grids behind norvane-calc --grid/--isogonic and the map's
// lines: a world grid's rows on one or several threads, each with a model-call state of its own,
// the isogonic contouring of a world declination grid and the full-precision texts of a grid's
// values.
#include "contours.h"
#include "decimal_digits.h"
#include "grid_rows.h"
#include "model_call_state.h"
#include "model_rows.h"
#include "node_elements.h"
#include "real48.h"
#include "zelkorc.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kModelPath = NORVANE_MODELS_DIR "/IGRF2025.MD";

norvane::gis::GridLayout WorldGrid(double step) {
    std::string error;
    return *norvane::gis::LayoutOf({-180, 180, -90, 90}, step, error);
}

norvane::gis::EvaluatorFactory States() {
    TDateArg date{};
    std::strcpy(date.Text, "06/15/2025");
    TModelArg model{};
    std::strcpy(model.Text, kModelPath.c_str());
    return [=]() -> norvane::gis::NodeEvaluator {
        auto state = std::make_shared<norvane::ModelCallState>();
        return [=](Real48 latitude, Real48 longitude) {
            TFieldResult r;
            norvane::RunModelCall(*state, r, date, latitude, longitude, Real48{}, model);
            return r;
        };
    };
}

// A 1° world grid (65,341 nodes) computed and consumed in row order; the argument is the
// number of threads. Items are nodes.
void BM_WorldGridRows(benchmark::State& state) {
    const auto layout = WorldGrid(1);
    const auto factory = States();
    const int jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double sum = 0;
        norvane::gis::ComputeRows(layout, factory, jobs,
                                  [&](int, std::span<const TFieldResult> records) {
                                      sum += records[0].Variation.Bytes[1];
                                  });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * layout.Nodes());
}
BENCHMARK(BM_WorldGridRows)->Arg(1)->Arg(4)->Arg(13)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same grid on the row engine (RunModelRow, what norvane-calc's grids run): the same records,
// with what a row and a column share worked out once.
void BM_WorldGridRowEngine(benchmark::State& state) {
    const auto layout = WorldGrid(1);
    TDateArg date{};
    std::strcpy(date.Text, "06/15/2025");
    TModelArg model{};
    std::strcpy(model.Text, kModelPath.c_str());
    std::vector<Real48> longitudes;
    for (int column = 0; column < layout.Columns; ++column)
        longitudes.push_back(
            norvane::Store(norvane::gis::WrappedLongitude(layout.Longitude(column))));
    const auto columns = std::make_shared<const norvane::ModelColumns>(longitudes);
    const norvane::gis::RowEvaluatorFactory rows = [&]() -> norvane::gis::RowEvaluator {
        auto call = std::make_shared<norvane::ModelCallState>();
        return [=](int row, std::span<TFieldResult> records) {
            norvane::RunModelRow(*call, *columns, date, norvane::Store(layout.Latitude(row)),
                                 Real48{}, model, records);
        };
    };
    const int jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double sum = 0;
        norvane::gis::ComputePreparedRows<double>(
            layout, rows, jobs,
            [](int, std::span<const TFieldResult> records, double& first) {
                first = records[0].Variation.Bytes[1];
            },
            [&](int, double& first) { sum += first; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * layout.Nodes());
}
BENCHMARK(BM_WorldGridRowEngine)
    ->Arg(1)
    ->Arg(4)
    ->Arg(13)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The isogonic lines every 10° of a world declination grid at 1° and 0.25°, without the model
// calls: GDAL's contouring in four turned passes.
void BM_ContourDeclination(benchmark::State& state) {
    const double step = 1.0 / static_cast<double>(state.range(0));
    const auto layout = WorldGrid(step);
    std::vector<double> declination;
    norvane::gis::ComputeRows(
        layout, States(), 15, [&](int, std::span<const TFieldResult> records) {
            for (const TFieldResult& r : records)
                declination.push_back(static_cast<double>(norvane::Widen(r.Variation)));
        });
    const std::vector<double> levels = norvane::gis::DeclinationLevels(10);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            norvane::gis::ContourDeclination(layout, declination, levels).size());
    state.SetItemsProcessed(state.iterations() * layout.Nodes());
}
BENCHMARK(BM_ContourDeclination)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The seven elements of every node of a 1° world grid (457,387 values), as a grid's CSV holds
// them: for the texts below.
const std::vector<double>& WorldGridValues() {
    static const std::vector<double> values = [] {
        std::vector<double> v;
        norvane::gis::ComputeRows(WorldGrid(1), States(), 1,
                                  [&](int, std::span<const TFieldResult> records) {
                                      for (const TFieldResult& r : records)
                                          for (const double e : norvane::gis::ElementsOf(r))
                                              v.push_back(e);
                                  });
        return v;
    }();
    return values;
}

// Their "%.14g" texts: 0 written in place (WritePreciseText, what the grid's CSV lines use),
// 1 as strings (PreciseText), 2 by snprintf. Items are values.
void BM_PreciseText(benchmark::State& state) {
    const std::vector<double>& values = WorldGridValues();
    std::vector<char> text(values.size() * norvane::kPreciseTextMax);
    for (auto _ : state) {
        char* out = text.data();
        for (const double v : values)
            switch (state.range(0)) {
            case 0:
                out = norvane::WritePreciseText(out, v);
                break;
            case 1: {
                const std::string s = norvane::PreciseText(v);
                std::memcpy(out, s.data(), s.size());
                out += s.size();
                break;
            }
            default:
                out += std::snprintf(out, norvane::kPreciseTextMax, "%.14g", v);
            }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}
BENCHMARK(BM_PreciseText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
