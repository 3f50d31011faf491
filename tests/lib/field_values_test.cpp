// field_values_test.cpp - the field of small fixture models at known positions: the synthesis,
// the local components and the declination in each quadrant.
#include "call_arguments.h"
#include "library_call.h"
#include "model_fixture.h"
#include "real48.h"
#include "record_hex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace norvane {
namespace {

using test::Call;
using test::Coefficient;
using test::Hex;
using test::ModelFixture;
using test::ModelText;
using test::Table;
using test::Value;

enum Field { Variation, BR, BTheta, BPhi, BX, BY, BZ };

double Get(const TFieldResult& r, Field f) {
    const Real48* fields[] = {&r.Variation, &r.BR, &r.BTheta, &r.BPhi, &r.BX, &r.BY, &r.BZ};
    return Value(*fields[f]);
}

const char* Name(Field f) {
    static const char* names[] = {"Variation", "BR", "BTheta", "BPhi", "BX", "BY", "BZ"};
    return names[f];
}

// The fixture models, each at epoch 2000 and evaluated on 1 January 2000 (no secular change).
const std::string& Axial() { // G[1][0] = -30000
    static const std::string path = ModelFixture(ModelText({{Table::G, 1, 0, -30000}}));
    return path;
}
const std::string& Tilted() { // plus G[1][1] = -2000, H[1][1] = 5000
    static const std::string path = ModelFixture(
        ModelText({{Table::G, 1, 0, -30000}, {Table::G, 1, 1, -2000}, {Table::H, 1, 1, 5000}}));
    return path;
}
const std::string& Southward() { // G[1][0] = +30000, H[1][1] = 5000
    static const std::string path =
        ModelFixture(ModelText({{Table::G, 1, 0, 30000}, {Table::H, 1, 1, 5000}}));
    return path;
}
const std::string& SouthwardAxial() { // G[1][0] = +30000
    static const std::string path = ModelFixture(ModelText({{Table::G, 1, 0, 30000}}));
    return path;
}

struct Check {
    Field field;
    double value;
    double tolerance;
};

struct Case {
    const std::string& (*model)();
    double latitude, longitude, elevation;
    std::vector<Check> checks;
};

TEST(FieldValues, WorkedNumbers) {
    const Case cases[] = {
        {Axial,
         0,
         0,
         0,
         {{BR, 0, 1e-4},
          {BTheta, -29901.897, 5e-4},
          {BPhi, 0, 0},
          {BX, 29901.897, 5e-4},
          {BZ, 0, 1e-4}}},
        {Axial,
         45,
         0,
         0,
         {{BR, -42357.187, 5e-4},
          {BTheta, -21321.330, 5e-4},
          {BX, 21463.466, 5e-4},
          {BZ, 42285.341, 5e-4},
          {BY, 0, 0},
          {Variation, 0, 0}}},
        {Axial,
         -45,
         0,
         0,
         {{BR, 42357.187, 5e-4},
          {BTheta, -21321.330, 5e-4},
          {BX, 21463.466, 5e-4},
          {BZ, -42285.341, 5e-4}}},
        {Axial, 90, 0, 0, {{BR, -60409.397, 5e-4}, {BTheta, 0, 1e-9}, {BZ, 60409.397, 5e-4}}},
        {Axial, 45, 0, 100, {{BR, -40424.766, 5e-4}, {BTheta, -20346.494, 5e-4}}},
        {Tilted,
         0,
         0,
         0,
         {{BPhi, -4983.649, 5e-4}, {BY, -4983.649, 5e-4}, {Variation, -9.4623, 5e-5}}},
        {Tilted, 45, 90, 0, {{BPhi, -2003.477, 5e-4}}},
        {Tilted, 45, -90, 0, {{BPhi, 2003.477, 5e-4}, {Variation, 6.3660, 5e-5}}},
        {Tilted, 30, 170, 0, {{Variation, 9.4462, 5e-5}}},
        {Tilted, -30, -100, 0, {{Variation, 5.7134, 5e-5}, {BZ, -21809.398, 5e-4}}},
        {Southward,
         0,
         0,
         0,
         {{BX, -29901.897, 5e-4}, {BY, -4983.649, 5e-4}, {Variation, -170.5377, 5e-5}}},
        {Southward, 0, 180, 0, {{BY, 4983.649, 5e-4}, {Variation, 170.5377, 5e-5}}},
        {SouthwardAxial, 45, 10, 0, {{BY, 0, 0}, {Variation, 0, 0}}},
    };
    for (const Case& c : cases) {
        const TFieldResult r = Call(c.model(), "01/01/2000", c.latitude, c.longitude, c.elevation);
        const std::string where = std::to_string(c.latitude) + ", " + std::to_string(c.longitude) +
                                  ", " + std::to_string(c.elevation) + " km";
        ASSERT_EQ(r.Status, '0') << where;
        for (const Check& k : c.checks)
            EXPECT_NEAR(Get(r, k.field), k.value, k.tolerance) << Name(k.field) << " at " << where;
        EXPECT_EQ(std::memcmp(&r.BY, &r.BPhi, sizeof r.BY), 0) << "BY is BPhi at " << where;
    }
    const TFieldResult southward = Call(SouthwardAxial(), "01/01/2000", 45, 10, 0);
    EXPECT_LT(Get(southward, BX), 0) << "the field points south, yet the declination is 0";
}

TEST(FieldValues, ByIsBPhiByteForByte) {
    const std::string model = ModelFixture(ModelText({{Table::G, 1, 0, -29404.8},
                                                      {Table::G, 1, 1, -1450.7},
                                                      {Table::H, 1, 1, 4652.9},
                                                      {Table::G, 3, 2, 1236.1},
                                                      {Table::H, 5, 4, -79.6},
                                                      {Table::GDot, 2, 2, -3.2}}));
    for (double lat = -90; lat <= 90; lat += 22.5)
        for (double lon = -180; lon <= 180; lon += 37.5) {
            const TFieldResult r = Call(model, "06/15/2003", lat, lon, 35);
            ASSERT_EQ(r.Status, '0');
            EXPECT_EQ(std::memcmp(&r.BY, &r.BPhi, sizeof r.BY), 0) << lat << " " << lon;
            EXPECT_GT(Get(r, Variation), -180);
            EXPECT_LT(Get(r, Variation), 180);
        }
}

// A latitude or longitude of exactly 0 is evaluated as the Real48 nearest 1E-8 degrees.
TEST(FieldValues, ExactZeroTakesTheSmallSubstitute) {
    const double small = Value(test::R48(1e-8));
    EXPECT_EQ(Hex(Call(Tilted(), "01/01/2000", 0, 30, 0)),
              Hex(Call(Tilted(), "01/01/2000", small, 30, 0)));
    EXPECT_EQ(Hex(Call(Tilted(), "01/01/2000", 30, 0, 0)),
              Hex(Call(Tilted(), "01/01/2000", 30, small, 0)));
    EXPECT_NE(Hex(Call(Tilted(), "01/01/2000", 30, 0, 0)),
              Hex(Call(Tilted(), "01/01/2000", 30, 2 * small, 0)));
}

// At the poles theta is tiny but not zero; BPhi stays finite.
TEST(FieldValues, PolesGiveFiniteValues) {
    for (double lat : {90.0, -90.0}) {
        const TFieldResult r = Call(Tilted(), "01/01/2000", lat, 45, 0);
        ASSERT_EQ(r.Status, '0') << lat;
        EXPECT_TRUE(std::isfinite(Get(r, BPhi)));
        EXPECT_LT(std::fabs(Get(r, BPhi)), 1e4);
    }
}

// Degree 0, orders above the degree and H[n][0] take no part in the field.
TEST(FieldValues, UnusedCoefficientsHaveNoEffect) {
    const std::string withExtras = ModelFixture(ModelText({{Table::G, 1, 0, -30000},
                                                           {Table::G, 1, 1, -2000},
                                                           {Table::H, 1, 1, 5000},
                                                           {Table::G, 0, 0, 12345},
                                                           {Table::H, 0, 3, 77},
                                                           {Table::G, 3, 7, -999},
                                                           {Table::H, 2, 0, 4444},
                                                           {Table::GDot, 0, 0, 11},
                                                           {Table::HDot, 1, 0, 33},
                                                           {Table::HDot, 5, 9, 55}}));
    for (const char* date : {"01/01/2000", "07/01/2010"})
        EXPECT_EQ(Hex(Call(withExtras, date, 33, -71, 12)), Hex(Call(Tilted(), date, 33, -71, 12)))
            << date;
}

// Coefficients move with the date: G + dt * GDot, with dt in years of 365.25 days.
TEST(FieldValues, SecularVariationFollowsTheDate) {
    const std::string rates =
        ModelFixture(ModelText({{Table::G, 1, 0, -30000}, {Table::GDot, 1, 0, 20}}));
    const std::string plain = ModelFixture(ModelText({{Table::G, 1, 0, -30000}}));
    // On the epoch the rates have no effect.
    EXPECT_EQ(Hex(Call(rates, "01/01/2000", 20, 40, 0)), Hex(Call(plain, "01/01/2000", 20, 40, 0)));
    // BTheta on the equator is proportional to G[1][0].
    const struct {
        const char* date;
        double days;
    } cases[] = {{"01/01/2010", 3653}, {"07/01/2000", 182}, {"12/31/1990", -3288}};
    const double now = Value(Call(plain, "01/01/2000", 0, 0, 0).BTheta);
    for (const auto& c : cases) {
        const TFieldResult then = Call(rates, c.date, 0, 0, 0);
        ASSERT_EQ(then.Status, '0') << c.date;
        EXPECT_NEAR(Value(then.BTheta) / now, (-30000 + 20 * c.days / 365.25) / -30000, 1e-10)
            << c.date;
    }
}

// Elevations near minus one Earth radius make the geometry degenerate: r comes close to zero,
// (R/r)^14 explodes, and the call ends with '9' instead of giving values; nothing traps.
TEST(FieldValues, DegenerateElevationsEndWithNine) {
    const std::string full =
        ModelFixture(ModelText({{Table::G, 1, 0, -30000}, {Table::G, 12, 0, 1}}));
    EXPECT_EQ(Call(full, "01/01/2000", 0, 0, -6378.16).Status, '9');
    EXPECT_EQ(Call(full, "01/01/2000", 90, 0, -6356.7747191953).Status, '9');
    EXPECT_EQ(Call(full, "01/01/2000", -90, 0, -6356.7747191953).Status, '9');
    // Far below, far above: the geometry holds and the values are tiny.
    EXPECT_EQ(Call(full, "01/01/2000", 45, 0, -1e30).Status, '0');
    EXPECT_EQ(Call(full, "01/01/2000", 45, 0, 1e30).Status, '0');
}

// A total beyond the Real48 range ends the call with '9'.
TEST(FieldValues, TotalsBeyondTheRangeEndWithNine) {
    std::string text = ModelText({{Table::G, 1, 1, 0}});
    text.replace(106 + 8, 8, "  1E300 "); // G[1][1] on the second line
    const std::string huge = ModelFixture(text);
    EXPECT_EQ(Call(huge, "01/01/2000", 45, 10, 0).Status, '9');
}

} // namespace
} // namespace norvane
