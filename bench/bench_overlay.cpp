// bench_overlay.cpp - the map's lines as ComputeOverlay makes them on the 1° map grid: the
// isogonic lines with the grid node by node through ZELKORC and by the library's row engine (one
// thread and every core), the annual change lines beside them, and the isogonic lines' fitting to
// the field alone, through the map's probe and with a call at every probed point.
#include "compute_overlay.h"
#include "contours.h"
#include "declination_fit.h"
#include "field_elements.h"
#include "overlay_probe.h"
#include "real48.h"
#include "zelkor_status.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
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

// The grid's samples and raw lines for the fitting, computed once.
struct FitInput {
    std::shared_ptr<OverlayLayers> Layers;
    std::vector<double> D, H;
    std::vector<gis::ContourLine> Lines;
};

const FitInput& Fit() {
    static const FitInput input = [] {
        FitInput f;
        const std::atomic<bool> cancel{false};
        f.Layers = ComputeOverlay(Request(true, false, 1), cancel);
        f.D.assign(f.Layers->Records.size(), NAN);
        f.H.assign(f.Layers->Records.size(), NAN);
        for (std::size_t i = 0; i < f.D.size(); ++i)
            if (f.Layers->Records[i].Status == kStatusOk) {
                const MainElements m = MainElementsOf(f.Layers->Records[i]);
                f.D[i] = m.D;
                f.H[i] = m.H;
            }
        f.Lines = gis::ContourDeclination(f.Layers->Layout, f.D, gis::DeclinationLevels(10));
        return f;
    }();
    return input;
}

// FitDeclinationLines as ComputeOverlay runs it on one thread; calls: evaluations a fitting.
void BM_OverlayFitThroughProbe(benchmark::State& state) {
    const FitInput& f = Fit();
    const OverlayRequest request = Request(true, false, 1);
    long calls = 0;
    for (auto _ : state) {
        TOverlayProbe probe(
            f.Layers->Layout, f.D, f.H,
            LibraryStateEvaluators(request.Input, request.Input.DateText, f.Layers->Tables)());
        auto lines = gis::FitDeclinationLines(
            f.Layers->Layout, f.Lines, [&](double lat, double lon) { return probe(lat, lon); }, f.D,
            f.H);
        benchmark::DoNotOptimize(lines);
        calls = probe.Evaluated();
    }
    state.counters["calls"] = static_cast<double>(calls);
}

// The same with a call at every probed point, as before the probe.
void BM_OverlayFitCallingEveryProbe(benchmark::State& state) {
    const FitInput& f = Fit();
    const OverlayRequest request = Request(true, false, 1);
    long calls = 0;
    for (auto _ : state) {
        gis::NodeEvaluator evaluate =
            LibraryStateEvaluators(request.Input, request.Input.DateText, f.Layers->Tables)();
        calls = 0;
        auto lines = gis::FitDeclinationLines(
            f.Layers->Layout, f.Lines,
            [&](double lat, double lon) {
                ++calls;
                const TFieldResult r = evaluate(Store(lat), Store(lon));
                if (r.Status != kStatusOk)
                    return gis::FieldSample{NAN, NAN};
                const MainElements m = MainElementsOf(r);
                return gis::FieldSample{m.D, m.H};
            },
            f.D, f.H);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["calls"] = static_cast<double>(calls);
}

BENCHMARK(BM_OverlayIsogonicByZelkorc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayIsogonicByRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayAnnualChangeByRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayFitThroughProbe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayFitCallingEveryProbe)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
