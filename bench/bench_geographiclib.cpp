// bench_geographiclib.cpp - ZELKORC and its synthesis timed against GeographicLib on equal work.
//
// In one run: (a) a ZELKORC call with the model already loaded, (b) the synthesis alone,
// (c) GeographicLib's SphericalHarmonic1 with gradient (degree 12, Schmidt normalisation, the
// same coefficients from a shipped .MD file) plus its geodetic to geocentric conversion on the
// same ellipsoid and the rotation to north, east and down. Before timing, the program checks
// that the two agree within 0.05 nT on a few hundred points and counts the heap allocations of a
// million ZELKORC calls; it fails when either check fails. At the end it prints (a)/(c), (b)/(c).
#include "components.h"
#include "model_file.h"
#include "real48.h"
#include "synthesis.h"
#include "zelkor.h"
#include "zelkor_status.h"
#include "zelkorc.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifndef NORVANE_MODELS_DIR
#error "NORVANE_MODELS_DIR must name the directory of the shipped model files"
#endif

// Every heap allocation of the process passes through these, so that a stretch of calls can be
// checked to take nothing from the heap.
static std::atomic<long long> g_allocations{0};
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);
extern "C" void* malloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t m) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, m);
}
extern "C" void* realloc(void* p, std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
extern "C" void* aligned_alloc(std::size_t a, std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(a, n);
}
extern "C" void* memalign(std::size_t a, std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(a, n);
}
extern "C" int posix_memalign(void** out, std::size_t a, std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    *out = __libc_memalign(a, n);
    return *out != nullptr ? 0 : 12; // ENOMEM
}

namespace {

using namespace std::chrono;

constexpr int kDegree = 12;
constexpr double kEquatorialRadius = 6378.16; // km
constexpr double kFlattening = 1 / 298.25;
constexpr double kReferenceRadius = 6371.2; // km, radius of the expansion
constexpr double kTolerance = 0.05;         // nT
const std::string kModelFile = NORVANE_MODELS_DIR "/IGRF2025.MD";
constexpr int kEpochYear = 2025;

// One evaluation point with its date, as both implementations receive it.
struct Point {
    TDateArg Date;
    double YearsSinceEpoch;
    Real48 Latitude, Longitude, Elevation;
};

// The date written in the library's own order of day, month and year.
TDateArg DateText(const year_month_day& d) {
    const norvane::RegionalSettings& s = norvane::LibrarySettings();
    char first = 'm';
    for (char c : s.ShortDateFormat) {
        const char lower = static_cast<char>(c | 0x20);
        if (lower == 'd' || lower == 'm' || lower == 'y') {
            first = lower;
            break;
        }
    }
    const int y = static_cast<int>(d.year());
    const unsigned m = static_cast<unsigned>(d.month()), day = static_cast<unsigned>(d.day());
    const char sep = s.DateSeparator;
    char text[32];
    if (first == 'd')
        std::snprintf(text, sizeof text, "%02u%c%02u%c%04d", day, sep, m, sep, y);
    else if (first == 'y')
        std::snprintf(text, sizeof text, "%04d%c%02u%c%02u", y, sep, m, sep, day);
    else
        std::snprintf(text, sizeof text, "%02u%c%02u%c%04d", m, sep, day, sep, y);
    TDateArg t{};
    std::memcpy(t.Text, text, std::min(std::strlen(text), sizeof t.Text - 1));
    return t;
}

// A grid over the globe (poles excluded), elevations from 0 to 999 km, dates over five years.
std::vector<Point> MakePoints() {
    std::vector<Point> points;
    const sys_days epoch = year{kEpochYear} / January / 1;
    int k = 0;
    for (int lat = -85; lat <= 85; lat += 10) {
        for (int lon = -180; lon < 180; lon += 20, ++k) {
            const year_month_day date{epoch + days{(k * 97) % 1826}};
            Point p;
            p.Date = DateText(date);
            p.YearsSinceEpoch = static_cast<double>((sys_days{date} - epoch).count()) / 365.25;
            p.Latitude = norvane::Store(lat + 0.37L * (k % 3));
            p.Longitude = norvane::Store(lon + 0.61L * (k % 5));
            p.Elevation = norvane::Store(static_cast<long double>((k * 37) % 1000));
            points.push_back(p);
        }
    }
    return points;
}

// GeographicLib's evaluation of the same model, with its coefficient layout: C and S stored
// column by column (order m outer, degree n inner), S without its m = 0 column.
class GeographicLibModel {
  public:
    explicit GeographicLibModel(const norvane::TModelCoefficients& m)
        : earth_(kEquatorialRadius, kFlattening) {
        for (int order = 0; order <= kDegree; ++order) {
            for (int n = order; n <= kDegree; ++n) {
                c_.push_back(m.G[n][order]);
                c1_.push_back(m.GDot[n][order]);
                if (order > 0) {
                    s_.push_back(m.H[n][order]);
                    s1_.push_back(m.HDot[n][order]);
                }
            }
        }
        // Degree 0 carries no field.
        c_[0] = c1_[0] = 0;
        harmonic_ = std::make_unique<GeographicLib::SphericalHarmonic1>(
            c_, s_, kDegree, c1_, s1_, kDegree, kReferenceRadius,
            GeographicLib::SphericalHarmonic1::SCHMIDT);
        rotation_.resize(9);
    }

    // North, east and down components and the declination in degrees at a geodetic position.
    void Field(double years, double lat, double lon, double h, double& north, double& east,
               double& down, double& declination) {
        double x, y, z;
        earth_.Forward(lat, lon, h, x, y, z, rotation_);
        double gx, gy, gz;
        (*harmonic_)(years, x, y, z, gx, gy, gz);
        // The potential is a * V, the field its negative gradient.
        const double bx = -kReferenceRadius * gx, by = -kReferenceRadius * gy,
                     bz = -kReferenceRadius * gz;
        const double* m = rotation_.data();
        east = m[0] * bx + m[3] * by + m[6] * bz;
        north = m[1] * bx + m[4] * by + m[7] * bz;
        down = -(m[2] * bx + m[5] * by + m[8] * bz);
        declination = std::atan2(east, north) * 180 / M_PI;
    }

  private:
    GeographicLib::Geocentric earth_;
    std::vector<double> c_, s_, c1_, s1_, rotation_;
    std::unique_ptr<GeographicLib::SphericalHarmonic1> harmonic_;
};

struct Fixture {
    norvane::TModelCoefficients Model{};
    TModelArg Path{};
    std::vector<Point> Points;
    std::unique_ptr<GeographicLibModel> Reference;
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

double Value(const Real48& r) {
    return static_cast<double>(norvane::Widen(r));
}

TFieldResult Call(const Fixture& f, const Point& p) {
    return ZELKORC(p.Date, p.Latitude, p.Longitude, p.Elevation, f.Path);
}

// The largest difference of the north, east and down components over all points, in nT.
bool CheckAgreement(Fixture& f) {
    double worst = 0, worstDeclination = 0;
    for (const Point& p : f.Points) {
        const TFieldResult r = Call(f, p);
        if (r.Status != norvane::kStatusOk) {
            std::fprintf(stderr, "ZELKORC gave status %c for %s\n", r.Status, p.Date.Text);
            return false;
        }
        double north, east, down, declination;
        f.Reference->Field(p.YearsSinceEpoch, Value(p.Latitude), Value(p.Longitude),
                           Value(p.Elevation), north, east, down, declination);
        worst = std::max({worst, std::fabs(Value(r.BX) - north), std::fabs(Value(r.BY) - east),
                          std::fabs(Value(r.BZ) - down)});
        worstDeclination = std::max(worstDeclination, std::fabs(Value(r.Variation) - declination));
    }
    std::printf("agreement over %zu points: largest component difference %.3g nT, "
                "declination %.3g degrees\n",
                f.Points.size(), worst, worstDeclination);
    return worst <= kTolerance;
}

// Heap allocations of a million calls with the model already loaded.
bool CheckAllocations(const Fixture& f) {
    constexpr int kCalls = 1000000;
    Call(f, f.Points[0]); // the load
    const long long before = g_allocations.load();
    unsigned sink = 0;
    for (int i = 0; i < kCalls; ++i)
        sink += Call(f, f.Points[i % f.Points.size()]).Status;
    const long long count = g_allocations.load() - before;
    benchmark::DoNotOptimize(sink);
    std::printf("heap allocations over %d calls after the load: %lld\n", kCalls, count);
    return count == 0;
}

void BM_ZelkorcCall(benchmark::State& state) {
    const Fixture& f = Shared();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Call(f, f.Points[i]));
        i = (i + 1) % f.Points.size();
    }
}

void BM_Synthesis(benchmark::State& state) {
    const Fixture& f = Shared();
    std::size_t i = 0;
    TFieldResult r{};
    norvane::TGeocentricPosition position;
    for (auto _ : state) {
        const Point& p = f.Points[i];
        benchmark::DoNotOptimize(norvane::SynthesizeField(p.Latitude, p.Longitude, p.Elevation,
                                                          p.YearsSinceEpoch, f.Model, r, position));
        benchmark::DoNotOptimize(r);
        i = (i + 1) % f.Points.size();
    }
}

void BM_SynthesisAndComponents(benchmark::State& state) {
    const Fixture& f = Shared();
    std::size_t i = 0;
    TFieldResult r{};
    norvane::TGeocentricPosition position;
    for (auto _ : state) {
        const Point& p = f.Points[i];
        norvane::SynthesizeField(p.Latitude, p.Longitude, p.Elevation, p.YearsSinceEpoch, f.Model,
                                 r, position);
        benchmark::DoNotOptimize(norvane::ComputeComponents(position, r));
        benchmark::DoNotOptimize(r);
        i = (i + 1) % f.Points.size();
    }
}

// Inputs already widened, as a caller of GeographicLib would hold them.
void BM_GeographicLib(benchmark::State& state) {
    Fixture& f = Shared();
    struct Input {
        double Years, Lat, Lon, H;
    };
    std::vector<Input> inputs;
    for (const Point& p : f.Points)
        inputs.push_back(
            {p.YearsSinceEpoch, Value(p.Latitude), Value(p.Longitude), Value(p.Elevation)});
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& in = inputs[i];
        double north, east, down, declination;
        f.Reference->Field(in.Years, in.Lat, in.Lon, in.H, north, east, down, declination);
        benchmark::DoNotOptimize(north);
        benchmark::DoNotOptimize(east);
        benchmark::DoNotOptimize(down);
        benchmark::DoNotOptimize(declination);
        i = (i + 1) % inputs.size();
    }
}

BENCHMARK(BM_ZelkorcCall);
BENCHMARK(BM_Synthesis);
BENCHMARK(BM_SynthesisAndComponents);
BENCHMARK(BM_GeographicLib);

// Prints as the console reporter does and keeps each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The median when the benchmarks are repeated, else the single run.
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration)
                times_[name] = r.GetAdjustedRealTime();
        }
    }
    void PrintRatios() const {
        const auto at = [&](const char* name) {
            if (const auto m = medians_.find(name); m != medians_.end())
                return m->second;
            const auto it = times_.find(name);
            return it == times_.end() ? NAN : it->second;
        };
        const double c = at("BM_GeographicLib");
        std::printf("(a)/(c) ZELKORC call / GeographicLib: %.2f\n", at("BM_ZelkorcCall") / c);
        std::printf("(b)/(c) synthesis / GeographicLib:    %.2f\n", at("BM_Synthesis") / c);
        std::printf("synthesis + components / GeographicLib: %.2f\n",
                    at("BM_SynthesisAndComponents") / c);
    }

  private:
    std::map<std::string, double> times_, medians_;
};

} // namespace

int main(int argc, char** argv) {
    Fixture& f = Shared();
    if (!norvane::ReadModelFile(kModelFile.c_str(), norvane::LibrarySettings().DecimalSeparator,
                                f.Model)) {
        std::fprintf(stderr, "cannot read %s\n", kModelFile.c_str());
        return 1;
    }
    std::memcpy(f.Path.Text, kModelFile.data(), kModelFile.size());
    f.Points = MakePoints();
    f.Reference = std::make_unique<GeographicLibModel>(f.Model);

    const bool agree = CheckAgreement(f);
    const bool noHeap = CheckAllocations(f);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    if (!agree)
        std::fprintf(stderr, "the two implementations differ by more than %g nT\n", kTolerance);
    if (!noHeap)
        std::fprintf(stderr, "ZELKORC took memory from the heap after the load\n");
    return agree && noHeap ? 0 : 1;
}
