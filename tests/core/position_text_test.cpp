// position_text_test.cpp - reading latitudes and longitudes in degrees, or degrees and minutes.
#include "position_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace norvane;

namespace {

struct PositionCase {
    const char* Text;
    Axis Which;
    std::optional<long double> Expected;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << '"' << c.Text << '"';
}

class PositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionTest, ReadsOrRejects) {
    const PositionCase& c = GetParam();
    const auto v = ReadPosition(c.Text, c.Which);
    ASSERT_EQ(v.has_value(), c.Expected.has_value()) << c.Text;
    if (c.Expected) {
        EXPECT_NEAR(static_cast<double>(*v), static_cast<double>(*c.Expected), 1e-9);
    }
}

constexpr Axis Lat = Axis::Latitude;
constexpr Axis Lon = Axis::Longitude;

INSTANTIATE_TEST_SUITE_P(
    Forms, PositionTest,
    ::testing::Values(PositionCase{"45.5", Lat, 45.5L}, PositionCase{"-45.5", Lat, -45.5L},
                      PositionCase{"+45.5", Lat, 45.5L}, PositionCase{"45:30.0N", Lat, 45.5L},
                      PositionCase{"45:30s", Lat, -45.5L}, PositionCase{"73:36W", Lon, -73.6L},
                      PositionCase{"73:36.0e", Lon, 73.6L}, PositionCase{"-73:36", Lon, -73.6L},
                      PositionCase{"45.5N", Lat, 45.5L}, PositionCase{" 12 ", Lat, 12.0L},
                      PositionCase{"4.55e1", Lat, 45.5L}, PositionCase{"45:60", Lat, 46.0L},
                      PositionCase{"90", Lat, 90.0L}, PositionCase{"89:60", Lat, 90.0L},
                      PositionCase{"179:60W", Lon, -180.0L}, PositionCase{"0", Lon, 0.0L}));

INSTANTIATE_TEST_SUITE_P(
    Rejected, PositionTest,
    ::testing::Values(
        PositionCase{"", Lat, {}}, PositionCase{"N", Lat, {}}, PositionCase{"90.0001", Lat, {}},
        PositionCase{"90:0.5", Lat, {}}, PositionCase{"45:60.5", Lat, {}},
        PositionCase{"45:-1", Lat, {}}, PositionCase{"180:0.1E", Lon, {}},
        PositionCase{"-45N", Lat, {}}, PositionCase{"45W", Lat, {}}, PositionCase{"45N", Lon, {}},
        PositionCase{"45,5", Lat, {}}, PositionCase{"4 5", Lat, {}}, PositionCase{"45:", Lat, {}},
        PositionCase{":30", Lat, {}}, PositionCase{"45.5:30", Lat, {}}, PositionCase{"1e", Lat, {}},
        PositionCase{"abc", Lat, {}}, PositionCase{"nan", Lat, {}}, PositionCase{"inf", Lon, {}}));

} // namespace
