// json_number_test.cpp - the JSON number writer against nlohmann::json's dump, text for text.
#include "json_number.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace norvane {
namespace {

std::string Ours(double x) {
    std::string text;
    AppendJsonNumber(text, x);
    return text;
}

std::string Theirs(double x) {
    return nlohmann::ordered_json(x).dump();
}

TEST(JsonNumber, KnownValuesAndTheEdgesOfEachForm) {
    const double lowest = std::numeric_limits<double>::denorm_min();
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.1,
                            0.5,
                            12.5,
                            3.0,
                            100.0,
                            1e15,
                            1e15 - 1,
                            9.99e14,
                            1e16,
                            1e-4,
                            1e-5,
                            0.00012,
                            9.9e-5,
                            123456789012345.0,
                            1e300,
                            1e-300,
                            lowest,
                            -lowest,
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            2025.0,
                            133.0,
                            0.25,
                            -13.841234567890123,
                            49476.475865111854,
                            5e-324,
                            1.7976931348623157e308,
                            -2.2250738585072014e-308,
                            4.9406564584124654e-324};
    for (const double x : cases)
        EXPECT_EQ(Ours(x), Theirs(x)) << x;
    EXPECT_EQ(Ours(std::nan("")), "null");
    EXPECT_EQ(Ours(INFINITY), "null");
    EXPECT_EQ(Ours(-INFINITY), "null");
    EXPECT_EQ(Theirs(INFINITY), "null");
}

// Random doubles of every exponent, and field-sized values (where Grisu2 gives one digit more
// than the shortest text about once in two hundred: both must give the same).
TEST(JsonNumber, SeededValuesMatchTheirText) {
    std::mt19937_64 rng(20270103);
    std::uniform_real_distribution<double> field(-70000, 70000), angle(-180, 180);
    for (int i = 0; i < NORVANE_JSON_SAMPLES; ++i) {
        const double bits = std::bit_cast<double>(rng());
        for (const double x : {bits, field(rng), angle(rng), std::ldexp(field(rng), -30)}) {
            if (!std::isfinite(x))
                continue;
            ASSERT_EQ(Ours(x), Theirs(x)) << std::bit_cast<std::uint64_t>(x);
        }
    }
}

} // namespace
} // namespace norvane
