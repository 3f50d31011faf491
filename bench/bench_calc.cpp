// bench_calc.cpp - norvane-calc's own runs in one process: the batch with a new date on every
// line, and world grids written as CSV and GeoTIFF on one thread and on several, by the row
// engine and, for comparison, node by node through the model call.
#include "batch.h"
#include "grid_mode.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

const std::string kModels = NORVANE_MODELS_DIR;

std::string Scratch(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("norvane-bench-" + name)).string();
}

// 10^5 lines over the globe, 0-100 km, each on a date of its own within WMM2025's five years
// (1826 distinct dates, taken in turn out of order), as bench/batch_vs_magneticfield.py makes them.
std::string BatchLines(int count) {
    std::mt19937_64 random(1);
    std::string text;
    char line[96];
    for (int i = 0; i < count; ++i) {
        const int day = static_cast<int>(random() % 1826);
        const int year = 2025 + day / 365, dayOfYear = day % 365;
        const int month = dayOfYear / 31 + 1, dayOfMonth = dayOfYear % 28 + 1;
        const double lat = std::uniform_real_distribution<double>(-89.9, 89.9)(random);
        const double lon = std::uniform_real_distribution<double>(-180, 180)(random);
        const double elev = std::uniform_real_distribution<double>(0, 100)(random);
        std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.6f,%.6f,%.4f\n", year, month, dayOfMonth,
                      lat, lon, elev);
        text += line;
    }
    return text;
}

// RunBatch (one thread) over the lines; items are lines.
void BM_BatchNewDateEveryLine(benchmark::State& state) {
    const int count = 100000;
    std::string input = BatchLines(count);
    norvane::calc::BatchSettings settings{kModels + "/WMM2025.MD", norvane::DateOrder::MonthDayYear,
                                          '/'};
    for (auto _ : state) {
        std::FILE* in = fmemopen(input.data(), input.size(), "r");
        std::FILE* out = std::fopen("/dev/null", "w");
        if (norvane::calc::RunBatch(in, out, settings) != 0)
            state.SkipWithError("lines failed");
        std::fclose(out);
        std::fclose(in);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BatchNewDateEveryLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 0.25° world grid (1441 x 721 = 1,038,961 nodes, IGRF2025 on 15 June 2026, 0 km) written as a
// file; arguments: 0 CSV or 1 GeoTIFF, then the number of threads. Items are nodes.
void BM_GridFile(benchmark::State& state) {
    std::string error;
    const auto layout = norvane::gis::LayoutOf({-180, 180, -90, 90}, 0.25, error);
    const bool csv = state.range(0) == 0;
    norvane::calc::GridRun run{kModels + "/IGRF2025.MD",
                               "06/15/2026",
                               0,
                               *layout,
                               Scratch(csv ? "grid.csv" : "grid.tif"),
                               static_cast<int>(state.range(1)),
                               false,
                               false,
                               {},
                               {}};
    for (auto _ : state)
        if (norvane::calc::RunGridFile(run) != 0)
            state.SkipWithError("the grid run failed");
    std::filesystem::remove(run.OutputPath);
    state.SetItemsProcessed(state.iterations() * layout->Nodes());
}
BENCHMARK(BM_GridFile)
    ->ArgNames({"tif", "jobs"})
    ->Args({0, 1})
    ->Args({0, 13})
    ->Args({1, 1})
    ->Args({1, 13})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
