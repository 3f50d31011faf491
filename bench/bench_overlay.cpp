// bench_overlay.cpp - the map's lines as ComputeOverlay makes them on the 1° map grid: the
// isogonic lines with the grid node by node through ZELKORC and by the library's row engine (one
// thread and every core), and the annual change lines beside them.
#include "compute_overlay.h"
#include "real48.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using namespace norvane;

OverlayRequest Request(bool byRows, bool annualChange, int jobs) {
    OverlayRequest r;
    r.Input = OverlayInput{NORVANE_MODELS_DIR "/IGRF2025.MD", "06/15/2025", Store(0.0L), {}};
    r.AnnualChange = annualChange;
    r.Later = RateDate{"06/15/2026", 365.0 / 365.25};
    r.ByLibraryRows = byRows;
    r.Jobs = jobs;
    return r;
}

int Jobs(const benchmark::State& state) {
    return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                               : static_cast<int>(state.range(0));
}

void Run(benchmark::State& state, const OverlayRequest& request) {
    const std::atomic<bool> cancel{false};
    for (auto _ : state) {
        auto layers = ComputeOverlay(request, cancel);
        benchmark::DoNotOptimize(layers);
    }
}

void BM_OverlayIsogonicByZelkorc(benchmark::State& state) {
    Run(state, Request(false, false, 1));
}
void BM_OverlayIsogonicByRows(benchmark::State& state) {
    Run(state, Request(true, false, Jobs(state)));
}
void BM_OverlayAnnualChangeByRows(benchmark::State& state) {
    Run(state, Request(true, true, Jobs(state)));
}

BENCHMARK(BM_OverlayIsogonicByZelkorc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayIsogonicByRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayAnnualChangeByRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
