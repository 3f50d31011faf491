// batch_text_test.cpp - the batch's one-decimal values and CSV lines written into a buffer: the
// very texts FormatFloat and CsvSuccess give, near the ties between tenths above all.
#include "batch_text.h"
#include "format_float.h"
#include "output.h"
#include "real48.h"
#include "result_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

using namespace norvane;
using namespace norvane::calc;

namespace {

std::string OneDecimal(const Real48& r) {
    std::string out = "x";
    AppendOneDecimal(out, r);
    return out.substr(1);
}

Real48 Held(long double v) {
    Real48 r{};
    EXPECT_TRUE(TryStore(v, r)) << static_cast<double>(v);
    return r;
}

// The Real48 of the given 40-bit significand (leading one included) times 2^(power - 39).
Real48 MakeReal48(std::uint64_t significand, int power, bool negative) {
    const long double v = std::ldexp(static_cast<long double>(significand), power - 39);
    return Held(negative ? -v : v);
}

// The Real48 steps units of its last place from r (within one binade).
Real48 Step(Real48 r, int steps) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, r.Bytes + 1, 5);
    bits += static_cast<std::uint64_t>(static_cast<std::int64_t>(steps));
    std::memcpy(r.Bytes + 1, &bits, 5);
    return r;
}

void ExpectAsFormatFloat(const Real48& r) {
    const long double v = Widen(r);
    ASSERT_EQ(OneDecimal(r), FormatFloat(kComponentPattern, v, '.'))
        << static_cast<double>(v) << " (" << std::hexfloat << static_cast<double>(v) << ")";
}

TEST(BatchTextTest, OneDecimalTextsOfKnownValues) {
    const struct {
        long double Value; // held as a Real48
        const char* Text;
    } cases[] = {
        {0.0L, "0.0"},
        {-0.0L, "0.0"},
        {0.04L, "0.0"},
        {-0.04L, "0.0"},
        {-0.05L, "-0.1"},
        // Ties in binary: half away from zero.
        {0.25L, "0.3"},
        {-0.25L, "-0.3"},
        {-46834.25L, "-46834.3"},
        {1.5L, "1.5"},
        // Next to ties, which no Real48 is close enough to for the 15 digits to reach.
        {0.45L, "0.4"},
        {0.35L, "0.3"},
        {99999.95L, "100000.0"},
        {9.96L, "10.0"},
        {1e-5L, "0.0"},
        {0.01L, "0.0"},
        {1e10L, "10000000000.0"},
        {-123456789012.25L, "-123456789012.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OneDecimal(Held(c.Value)), c.Text) << static_cast<double>(c.Value);
        ExpectAsFormatFloat(Held(c.Value));
    }
}

TEST(BatchTextTest, OneDecimalAsFormatFloatOnSeededReal48s) {
    std::mt19937_64 random(2026);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t significand =
            (std::uint64_t{1} << 39) | (random() & ((1ULL << 39) - 1));
        const int power = static_cast<int>(random() % 60) - 20; // 2^-20 .. 2^39
        ExpectAsFormatFloat(MakeReal48(significand, power, random() & 1));
    }
}

// The Real48s nearest to k + 0.05 and a few units of their last place either side, over the
// magnitudes a record holds: where rounding to 15 digits first can move the tenth.
TEST(BatchTextTest, OneDecimalAsFormatFloatNextToTies) {
    std::mt19937_64 random(7);
    for (long double scale = 0.1L; scale < 1e11L; scale *= 10) {
        for (int i = 0; i < 1000; ++i) {
            const long double tie =
                (std::floor(static_cast<long double>(random() % 1000000) / 1000000 * scale * 10) +
                 0.5L) /
                10;
            const Real48 nearest = Held(tie);
            for (int steps = -6; steps <= 6; ++steps) {
                ExpectAsFormatFloat(Step(nearest, steps));
                ExpectAsFormatFloat(Held(-Widen(Step(nearest, steps))));
            }
        }
    }
}

TEST(BatchTextTest, CsvLinesAsCsvSuccessAndCsvFailure) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 2000; ++i) {
        TFieldResult r{};
        r.Status = '0';
        for (Real48 TFieldResult::*field :
             {&TFieldResult::Variation, &TFieldResult::BR, &TFieldResult::BTheta,
              &TFieldResult::BPhi, &TFieldResult::BX, &TFieldResult::BY, &TFieldResult::BZ}) {
            const std::uint64_t significand =
                (std::uint64_t{1} << 39) | (random() & ((1ULL << 39) - 1));
            r.*field = MakeReal48(significand, static_cast<int>(random() % 24) - 4, random() & 1);
        }
        for (const bool precise : {false, true}) {
            std::string line = "kept:";
            AppendCsvSuccess(line, r, precise);
            EXPECT_EQ(line, "kept:" + CsvSuccess(r, precise));
        }
    }
    for (const char* status : {"input", "1", "3"}) {
        std::string line;
        AppendCsvFailure(line, status);
        EXPECT_EQ(line, CsvFailure(status));
    }
}

} // namespace
