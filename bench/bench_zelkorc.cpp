// bench_zelkorc.cpp - the cost of one ZELKORC call with its model already loaded, and of the
// synthesis alone, on a real model file beside the executable (a fixture when there is none).
#include "date_text.h"
#include "library_trig.h"
#include "model_file.h"
#include "real48.h"
#include "synthesis.h"
#include "zelkor.h"
#include "zelkor_status.h"
#include "zelkorc.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr const char* kModelName = "IGRF2025.MD";

// A full model of degree 12 in the file layout, for machines without the shipped models.
std::string WriteFixture() {
    const std::string path = (std::filesystem::temp_directory_path() / kModelName).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    char field[16];
    for (int block = 0; block < 4; ++block)
        for (int n = 0; n <= 12; ++n) {
            for (int m = 0; m <= 12; ++m) {
                const double v = n == 0 || m > n ? 0.0 : 3000.0 / (n * n) - 17.0 * m + block;
                std::snprintf(field, sizeof field, "%8.1f", v);
                out << field;
            }
            out << "\r\n";
        }
    return path;
}

// The model file this run uses, with a note of where it came from.
const std::string& ModelPath() {
    static const std::string path = [] {
        const auto beside = std::filesystem::canonical("/proc/self/exe").parent_path() / kModelName;
        if (std::filesystem::is_regular_file(beside))
            return beside.string();
        return WriteFixture();
    }();
    return path;
}

TModelArg ModelArg() {
    TModelArg arg{};
    std::strncpy(arg.Text, ModelPath().c_str(), sizeof arg.Text - 1);
    return arg;
}

TDateArg DateArg() {
    TDateArg arg{};
    // The date in the library's own order: month-first unless the settings say otherwise.
    const std::string& f = norvane::LibrarySettings().ShortDateFormat;
    const char sep = norvane::LibrarySettings().DateSeparator;
    const std::string text = norvane::IsYearFirst(f)
                                 ? "2026" + std::string(1, sep) + "06" + std::string(1, sep) + "15"
                                 : "06" + std::string(1, sep) + "15" + std::string(1, sep) + "2026";
    std::strncpy(arg.Text, text.c_str(), sizeof arg.Text - 1);
    return arg;
}

// One call on the map window's path: the file is loaded, so the call runs the existence test,
// the date reading and the evaluation.
void BM_ZelkorcLoadedPath(benchmark::State& state) {
    const TModelArg model = ModelArg();
    const TDateArg date = DateArg();
    const Real48 lat = norvane::Store(48.4L), lon = norvane::Store(-123.37L);
    const Real48 elev = norvane::Store(0.0L);
    if (ZELKORC(date, lat, lon, elev, model).Status != norvane::kStatusOk) {
        state.SkipWithError("the model call failed");
        return;
    }
    for (auto _ : state) {
        TFieldResult r = ZELKORC(date, lat, lon, elev, model);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(ModelPath());
}
BENCHMARK(BM_ZelkorcLoadedPath);

// The same call without the lock ZELKORC takes around it: the difference is the cost of the
// uncontended lock.
void BM_ModelCallWithoutLock(benchmark::State& state) {
    const TModelArg model = ModelArg();
    const TDateArg date = DateArg();
    const Real48 lat = norvane::Store(48.4L), lon = norvane::Store(-123.37L);
    const Real48 elev = norvane::Store(0.0L);
    TFieldResult r;
    norvane::RunModelCall(r, date, lat, lon, elev, model);
    if (r.Status != norvane::kStatusOk) {
        state.SkipWithError("the model call failed");
        return;
    }
    for (auto _ : state) {
        norvane::RunModelCall(r, date, lat, lon, elev, model);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ModelCallWithoutLock);

// The synthesis alone (geocentric position, Legendre functions, the sums).
void BM_SynthesisAlone(benchmark::State& state) {
    norvane::TModelCoefficients model;
    if (!norvane::ReadModelFile(ModelPath().c_str(), norvane::LibrarySettings().DecimalSeparator,
                                model)) {
        state.SkipWithError("the model file does not read");
        return;
    }
    const Real48 lat = norvane::Store(48.4L), lon = norvane::Store(-123.37L);
    const Real48 elev = norvane::Store(0.0L);
    TFieldResult r{};
    norvane::TGeocentricPosition position;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            norvane::SynthesizeField(lat, lon, elev, 1.45, model, r, position));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SynthesisAlone);

// The existence test alone: the stat of the model file that every call makes, the floor of a
// call's cost.
void BM_ExistenceTest(benchmark::State& state) {
    const std::string path = ModelPath();
    for (auto _ : state) {
        struct stat info;
        benchmark::DoNotOptimize(::stat(path.c_str(), &info));
    }
}
BENCHMARK(BM_ExistenceTest);

// A thousand longitudes in radians, spread round the globe.
std::vector<double> SpreadLongitudes() {
    std::vector<double> lambdas;
    for (int i = 0; i < 1000; ++i)
        lambdas.push_back((-180 + 0.3607 * i) * static_cast<double>(norvane::kDegreeFactor));
    return lambdas;
}

// The twelve longitude harmonics over longitudes spread round the globe, with the share that
// falls back to sincosl; and the same with sincosl alone, as the evaluation used to make them.
void BM_LongitudeHarmonics(benchmark::State& state) {
    const std::vector<double> lambdas = SpreadLongitudes();
    std::size_t i = 0;
    long long fallbacks = 0;
    double cm[13], sm[13];
    for (auto _ : state) {
        fallbacks += norvane::LongitudeHarmonics(lambdas[i], cm, sm);
        benchmark::DoNotOptimize(cm);
        benchmark::DoNotOptimize(sm);
        i = (i + 1) % lambdas.size();
    }
    state.counters["fallbacks"] =
        benchmark::Counter(static_cast<double>(fallbacks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LongitudeHarmonics);

void BM_LongitudeHarmonicsBySincosl(benchmark::State& state) {
    const std::vector<double> lambdas = SpreadLongitudes();
    std::size_t i = 0;
    double cm[13], sm[13];
    for (auto _ : state) {
        for (int m = 0; m <= 12; ++m) {
            const long double mLambda = m * static_cast<long double>(lambdas[i]);
            sm[m] = std::sin(mLambda);
            cm[m] = std::cos(mLambda);
        }
        benchmark::DoNotOptimize(cm);
        benchmark::DoNotOptimize(sm);
        i = (i + 1) % lambdas.size();
    }
}
BENCHMARK(BM_LongitudeHarmonicsBySincosl);

} // namespace

BENCHMARK_MAIN();
