// bench_point_elements.cpp - the library's own time per point for what norvane.Model.field
// returns: the two model calls of a point (at its date and a year on), and those calls with the
// elements derived from them (CompleteElements), on one thread, over points spread over the
// globe, 0-100 km and five years. The per-point yardstick of the Python module.
#include "calendar.h"
#include "call_args.h"
#include "date_text.h"
#include "elements_call.h"
#include "model_call.h"
#include "model_call_state.h"
#include "real48.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kModelPath = NORVANE_MODELS_DIR "/WMM2025.MD";
constexpr int kPoints = 4096;

std::vector<norvane::CallArgs> Points() {
    const norvane::RegionalSettings& settings = norvane::LibrarySettings();
    std::mt19937_64 random(2025);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto first = norvane::DayNumber(2025, 1, 1);
    std::vector<norvane::CallArgs> points;
    for (int i = 0; i < kPoints; ++i) {
        const double lat = std::asin(2 * unit(random) - 1) * 180 / std::numbers::pi;
        const double lon = 360 * unit(random) - 180;
        const double elev = 100 * unit(random);
        const norvane::CivilDate day =
            norvane::DateOfDayNumber(first + static_cast<std::int32_t>(5 * 365 * unit(random)));
        const std::string date =
            norvane::WriteDate(day.Year, day.Month, day.Day,
                               norvane::OrderOf(settings.ShortDateFormat), settings.DateSeparator);
        points.push_back(*norvane::FittedCallArgs(date, lat, lon, elev, kModelPath));
    }
    return points;
}

struct States {
    norvane::ModelCallState First, Rate;
    States() { First.Existence = Rate.Existence = norvane::ExistenceTest::OncePerBlock; }
};

TFieldResult Call(norvane::ModelCallState& state, const norvane::CallArgs& a) {
    TFieldResult r;
    norvane::RunModelCall(state, r, a.Date, a.Latitude, a.Longitude, a.Elevation, a.Model);
    return r;
}

// The two calls of each point, each on a state of its own that tests the file once per block.
void BM_PointCalls(benchmark::State& state) {
    const auto points = Points();
    States s;
    const norvane::RegionalSettings& settings = norvane::LibrarySettings();
    for (auto _ : state) {
        NewExistenceBlock(s.First);
        NewExistenceBlock(s.Rate);
        for (const auto& p : points) {
            const TFieldResult now = Call(s.First, p);
            auto later = p;
            later.Date = norvane::CutDateArg(
                norvane::RateDateFor(norvane::TextOf(p.Date), settings, 2025)->Text);
            benchmark::DoNotOptimize(now);
            benchmark::DoNotOptimize(Call(s.Rate, later));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointCalls)->Unit(benchmark::kMicrosecond);

// The same calls through CompleteElements: every element, its rate, the grid angles and the
// warnings, as norvane-calc --batch --json computes them before writing them out.
void BM_PointElements(benchmark::State& state) {
    const auto points = Points();
    States s;
    const norvane::RegionalSettings& settings = norvane::LibrarySettings();
    for (auto _ : state) {
        NewExistenceBlock(s.First);
        NewExistenceBlock(s.Rate);
        for (const auto& p : points) {
            const TFieldResult now = Call(s.First, p);
            benchmark::DoNotOptimize(norvane::CompleteElements(
                now, p, settings, 2025,
                [&s](const norvane::CallArgs& later) { return Call(s.Rate, later); }));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointElements)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
