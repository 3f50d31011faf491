// record_compare_test.cpp - whole records of the library's call against the straightforward
// evaluation in reference_field.cpp, byte for byte: a seeded random sample over every shipped
// model, and a table of edge positions over the small fixture models.
//
// NORVANE_RECORD_SAMPLES sets the size of the random sample (the default suits a test run; a
// long run of 10^7 takes a few minutes and prints the same summary).
#include "library_trig.h"
#include "model_fixture.h"
#include "real48.h"
#include "record_hex.h"
#include "reference_field.h"
#include "scratch_files.h"
#include "zelkorc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifndef NORVANE_TEST_MODEL_DIR
#error "NORVANE_TEST_MODEL_DIR must name the directory of the shipped model files"
#endif
#ifndef NORVANE_RECORD_SAMPLES
#define NORVANE_RECORD_SAMPLES 300000
#endif

namespace norvane {
namespace {

using namespace std::chrono;

struct Model {
    std::string Path;
    TModelCoefficients Tables;
    sys_days Epoch;
};

// A model file and the tables it holds; the epoch is the year in front of ".MD".
Model LoadModel(const std::string& path) {
    Model m;
    m.Path = path;
    EXPECT_TRUE(ReadModelFile(path.c_str(), LibrarySettings().DecimalSeparator, m.Tables)) << path;
    const int year = std::atoi(path.substr(path.size() - 7, 4).c_str());
    m.Epoch = sys_days{std::chrono::year{year} / January / 1};
    return m;
}

std::vector<Model> ShippedModels() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(NORVANE_TEST_MODEL_DIR))
        if (entry.path().extension() == ".MD")
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    std::vector<Model> models;
    for (const std::string& p : paths)
        models.push_back(LoadModel(p));
    return models;
}

TDateArg DateArg(sys_days day) {
    const year_month_day d{day};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()), static_cast<int>(d.year()));
    TDateArg arg{};
    std::memcpy(arg.Text, text, std::min(std::strlen(text), sizeof arg.Text - 1));
    return arg;
}

TModelArg ModelArg(const std::string& path) {
    TModelArg arg{};
    std::memcpy(arg.Text, path.data(), std::min(path.size(), sizeof arg.Text - 1));
    return arg;
}

// One point of a comparison.
struct Point {
    sys_days Date;
    Real48 Latitude, Longitude, Elevation;
};

// The library's record (a whole call on state) and the reference's, from the same fill bytes.
struct Pair {
    TFieldResult Library, Reference;
};

Pair Evaluate(ModelCallState& state, const Model& model, const Point& p, unsigned char fill) {
    Pair out;
    std::memset(&out.Library, fill, sizeof out.Library);
    std::memset(&out.Reference, fill, sizeof out.Reference);
    RunModelCall(state, out.Library, DateArg(p.Date), p.Latitude, p.Longitude, p.Elevation,
                 ModelArg(model.Path));
    const double years = static_cast<long double>((p.Date - model.Epoch).count()) / 365.25L;
    reference::ReferenceEvaluation(p.Latitude, p.Longitude, p.Elevation, years, model.Tables,
                                   out.Reference);
    return out;
}

bool Same(const Pair& p) {
    return std::memcmp(&p.Library, &p.Reference, sizeof p.Library) == 0;
}

std::string Describe(const Model& model, const Point& p) {
    char text[256];
    std::snprintf(text, sizeof text, "%s %s lat %.17Lg lon %.17Lg elev %.17Lg", model.Path.c_str(),
                  DateArg(p.Date).Text, reference::ReferenceWiden(p.Latitude),
                  reference::ReferenceWiden(p.Longitude), reference::ReferenceWiden(p.Elevation));
    return text;
}

long long SampleCount() {
    if (const char* n = std::getenv("NORVANE_RECORD_SAMPLES"))
        return std::atoll(n);
    return NORVANE_RECORD_SAMPLES;
}

// Picks an edge value with probability 1/every, else a uniform value in [lo, hi].
class Sampler {
  public:
    explicit Sampler(std::uint64_t seed) : random_(seed) {}

    long double Pick(double lo, double hi, const std::vector<long double>& edges, int every) {
        if (random_() % every == 0)
            return edges[random_() % edges.size()];
        return std::uniform_real_distribution<double>(lo, hi)(random_);
    }
    int Below(int n) { return static_cast<int>(random_() % n); }

  private:
    std::mt19937_64 random_;
};

// The fallbacks to sincosl that the whole evaluation of one point takes: the twelve longitude
// harmonics and the sine-cosine pairs of phi, theta and psi.
int Fallbacks(const Model& model, const Point& p) {
    TTimedCoefficients timed;
    TimeCoefficients(model.Tables, 0.0, timed);
    TFieldResult scratch{};
    TGeocentricPosition position;
    if (!SynthesizeField(p.Latitude, p.Longitude, p.Elevation, timed, scratch, position))
        return 0;
    const long double lon = Widen(p.Longitude);
    const double lambda = (lon == 0 ? 1e-8L : lon) * kDegreeFactor;
    double cm[13], sm[13], s, c;
    int count = LongitudeHarmonics(lambda, cm, sm);
    count += LibrarySinCos(position.Phi, s, c);
    count += LibrarySinCos(position.Theta, s, c);
    count += LibrarySinCos(position.Theta - (kHalfPi - position.Phi), s, c);
    return count;
}

TEST(RecordComparison, SeededRandomCallsOverEveryShippedModel) {
    const std::vector<Model> models = ShippedModels();
    ASSERT_FALSE(models.empty()) << "no model files in " << NORVANE_TEST_MODEL_DIR;
    // One state per model, so that each file is read once; every call still runs whole.
    std::vector<ModelCallState> states(models.size());
    const long long samples = SampleCount();
    Sampler sampler(20260615);
    const std::vector<long double> latEdges = {90, -90, 0, 45, -45, 89.999999L, 1e-9L};
    const std::vector<long double> lonEdges = {180, -180, 0, -0.5L, 179.99999L, 90, -90};
    const std::vector<long double> elevEdges = {0, -100, 1000, 0.5L};
    long long differ = 0, fallbacks = 0, fallbackSamples = 0;
    for (long long i = 0; i < samples; ++i) {
        const int k = sampler.Below(static_cast<int>(models.size()));
        const Model& model = models[k];
        Point p;
        p.Date = model.Epoch + days{sampler.Below(2300) - 400};
        p.Latitude = Store(sampler.Pick(-90, 90, latEdges, 17));
        p.Longitude = Store(sampler.Pick(-180, 180, lonEdges, 19));
        p.Elevation = Store(sampler.Pick(-100, 1000, elevEdges, 13));
        const Pair pair = Evaluate(states[k], model, p, static_cast<unsigned char>(i));
        if (pair.Library.Status != '0')
            ADD_FAILURE() << "status " << pair.Library.Status << ": " << Describe(model, p);
        if (!Same(pair) && ++differ <= 10)
            ADD_FAILURE() << Describe(model, p) << "\n  library   " << test::Hex(pair.Library)
                          << "\n  reference " << test::Hex(pair.Reference);
        if (i % 64 == 0) {
            fallbacks += Fallbacks(model, p);
            ++fallbackSamples;
        }
    }
    EXPECT_EQ(differ, 0);
    const double perCall = fallbackSamples ? static_cast<double>(fallbacks) / fallbackSamples : 0;
    std::printf("records: %lld of %lld differ; sincosl fallbacks per call %.4f (over %lld)\n",
                differ, samples, perCall, fallbackSamples);
    RecordProperty("samples", std::to_string(samples));
    RecordProperty("fallbacks_per_call", std::to_string(perCall));
}

// Threads that each run calls on a state of their own get, call for call, the records ZELKORC
// gives: nothing of the evaluation is shared between states but what is only read.
TEST(RecordComparison, StatesOfTheirOwnOnSeveralThreads) {
    const std::vector<Model> models = ShippedModels();
    ASSERT_FALSE(models.empty());
    constexpr int kThreads = 4, kCalls = 2000;
    struct Call {
        int Model;
        Point At;
        TFieldResult Expected;
    };
    std::vector<Call> calls;
    Sampler sampler(99);
    for (int i = 0; i < kCalls; ++i) {
        const int k = sampler.Below(static_cast<int>(models.size()));
        Call c{k,
               {models[k].Epoch + days{sampler.Below(1900)}, Store(sampler.Pick(-90, 90, {90}, 50)),
                Store(sampler.Pick(-180, 180, {180}, 50)),
                Store(sampler.Pick(-100, 1000, {0}, 50))},
               {}};
        c.Expected = ZELKORC(DateArg(c.At.Date), c.At.Latitude, c.At.Longitude, c.At.Elevation,
                             ModelArg(models[k].Path));
        calls.push_back(c);
    }
    std::vector<int> differ(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ModelCallState state; // one for all models: each change of path loads again
            for (int i = t; i < kCalls; i += kThreads) {
                const Call& c = calls[i];
                TFieldResult r;
                std::memset(&r, 0, sizeof r);
                TFieldResult expected = c.Expected;
                RunModelCall(state, r, DateArg(c.At.Date), c.At.Latitude, c.At.Longitude,
                             c.At.Elevation, ModelArg(models[c.Model].Path));
                if (r.Status != expected.Status ||
                    std::memcmp(&r.Variation, &expected.Variation, sizeof r - 1) != 0)
                    ++differ[t];
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(differ[t], 0) << "thread " << t;
}

// The positions the field tests know by number and the places where the evaluation degenerates
// or leaves the ranges the fast paths cover (latitudes and longitudes far beyond the globe,
// elevations near minus one Earth radius, totals beyond the Real48 range), over small fixture
// models and one shipped model; failures compare as whole records too.
// The 52 lines of a model file holding the given coefficients, zero elsewhere; a magnitude
// beyond 10^7 is written in exponent form.
std::string ModelTextOf(const std::vector<test::Coefficient>& coefficients) {
    std::string lines;
    for (int block = 0; block < 4; ++block)
        for (int n = 0; n <= 12; ++n) {
            for (int m = 0; m <= 12; ++m) {
                double v = 0;
                for (const test::Coefficient& c : coefficients)
                    if (static_cast<int>(c.table) == block && c.n == n && c.m == m)
                        v = c.value;
                char field[64];
                std::snprintf(field, sizeof field, std::fabs(v) > 1e7 ? "%8.0e" : "%8.1f", v);
                lines += field;
            }
            lines += "\r\n";
        }
    return lines;
}

TEST(RecordComparison, EdgePositionsOverFixtureModels) {
    using test::Coefficient;
    using test::Table;
    const std::vector<std::vector<Coefficient>> fixtures = {
        {{Table::G, 1, 0, -30000}},
        {{Table::G, 1, 0, -30000}, {Table::G, 1, 1, -2000}, {Table::H, 1, 1, 5000}},
        {{Table::G, 1, 0, 30000}, {Table::H, 1, 1, 5000}},
        {{Table::G, 1, 0, 30000}},
        {{Table::G, 12, 12, 1e30}, {Table::H, 12, 11, -1e30}},
    };
    std::vector<Model> models;
    for (const auto& f : fixtures) {
        const std::string path = test::FreshDirectory() + "TEST2000.MD";
        test::WriteFile(path, ModelTextOf(f));
        models.push_back(LoadModel(path));
    }
    models.push_back(LoadModel(NORVANE_TEST_MODEL_DIR "/IGRF2025.MD"));

    const long double lats[] = {0,   9.99999999999482e-9L, 45,          -45,  90,     -90, 30,
                                -30, 89.999999L,           -0.0000001L, 1000, -1e30L, 400, 1e-30L};
    const long double lons[] = {0, 90, -90, 170, -100, 180, -180, 1e6L, 186.6L, -186.7L, 1e-30L};
    const long double elevs[] = {0,        100,   -6335.43L, -6356.7747191953L, -6378.16L,
                                 -6371.2L, -1e5L, 1e7L,      -6367.5122486765L};
    long long compared = 0, differ = 0;
    for (const Model& model : models) {
        ModelCallState state;
        for (long double lat : lats)
            for (long double lon : lons)
                for (long double elev : elevs)
                    for (int day : {0, 181}) {
                        const Point p{model.Epoch + days{day}, Store(lat), Store(lon), Store(elev)};
                        const Pair pair = Evaluate(state, model, p, 0x5A);
                        ++compared;
                        if (!Same(pair) && ++differ <= 10)
                            ADD_FAILURE()
                                << Describe(model, p) << "\n  library   " << test::Hex(pair.Library)
                                << "\n  reference " << test::Hex(pair.Reference);
                    }
    }
    EXPECT_EQ(differ, 0) << "of " << compared;
}

} // namespace
} // namespace norvane
