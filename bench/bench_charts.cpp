// bench_charts.cpp - the map's charts as ComputeChart makes them: one element's lines on the 1°
// map grid (one thread and every core), an annual change, the poles' tracks over IGRF 1900-2030
// and the weak-field zones.
#include "chart_compute.h"
#include "real48.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using namespace norvane;

ChartRequest Request(std::optional<ChartElement> element, bool poles, bool zones, int jobs) {
    ChartRequest r;
    r.Input = OverlayInput{NORVANE_MODELS_DIR "/IGRF2025.MD", "06/15/2025", Store(0.0L), {}};
    r.Element = element;
    r.Poles = poles;
    r.Zones = zones;
    r.Later = RateDate{"06/15/2026", 365.0 / 365.25};
    r.Jobs = jobs;
    return r;
}

void Run(benchmark::State& state, const ChartRequest& request) {
    const std::atomic<bool> cancel{false};
    for (auto _ : state) {
        auto layers = ComputeChart(request, cancel);
        benchmark::DoNotOptimize(layers);
    }
}

int Jobs(const benchmark::State& state) {
    return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                               : static_cast<int>(state.range(0));
}

void BM_ChartDeclination(benchmark::State& state) {
    Run(state, Request(ChartElement::D, false, false, Jobs(state)));
}
void BM_ChartAnnualChangeOfD(benchmark::State& state) {
    Run(state, Request(ChartElement::DDot, false, false, Jobs(state)));
}
void BM_ChartPolesIgrf1900To2030(benchmark::State& state) {
    Run(state, Request(std::nullopt, true, false, 1));
}
void BM_ChartZones(benchmark::State& state) {
    Run(state, Request(std::nullopt, false, true, Jobs(state)));
}

BENCHMARK(BM_ChartDeclination)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartAnnualChangeOfD)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPolesIgrf1900To2030)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartZones)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
