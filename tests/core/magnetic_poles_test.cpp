// magnetic_poles_test.cpp - the dip poles solved by Newton's method against a pure dipole (whose
// dip poles are its geomagnetic poles) and against a brute-force search of the library's field;
// the geomagnetic poles of the published coefficients.
#include "magnetic_poles.h"

#include "library_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace norvane;
using norvane::test_field::DipoleOf;
using norvane::test_field::HorizontalOf;
using norvane::test_field::LibraryDate;
using norvane::test_field::ModelFile;

constexpr double kRadians = std::numbers::pi / 180;

// The north and east components of a centred dipole's field on the sphere (its potential
// a (g10 cos t + (g11 cos p + h11 sin p) sin t), t the colatitude and p the longitude).
HorizontalFieldAt DipoleField(const DipoleCoefficients& d) {
    return [d](double latitude, double longitude) -> std::optional<HorizontalField> {
        const double t = (90 - latitude) * kRadians, p = longitude * kRadians;
        const double x =
            -d.G10 * std::sin(t) + (d.G11 * std::cos(p) + d.H11 * std::sin(p)) * std::cos(t);
        const double y = d.G11 * std::sin(p) - d.H11 * std::cos(p);
        return HorizontalField{x, y};
    };
}

// The angle between two points on the sphere, degrees.
double Apart(const PolePosition& a, const PolePosition& b) {
    const double c = std::sin(a.Latitude * kRadians) * std::sin(b.Latitude * kRadians) +
                     std::cos(a.Latitude * kRadians) * std::cos(b.Latitude * kRadians) *
                         std::cos((a.Longitude - b.Longitude) * kRadians);
    return std::acos(std::clamp(c, -1.0, 1.0)) / kRadians;
}

// The weakest horizontal field by a search that narrows a grid of latitude and longitude ten
// times at each round around the weakest node of the round before, from a 2-degree scan of the
// polar cap to steps of two ten-thousandths of a degree.
PolePosition BruteForcePole(const HorizontalFieldAt& field, bool north) {
    PolePosition best;
    double weakest = INFINITY;
    const auto consider = [&](double latitude, double longitude) {
        latitude = std::clamp(latitude, -90.0, 90.0);
        const auto h = field(latitude, longitude);
        if (h && std::hypot(h->X, h->Y) < weakest) {
            weakest = std::hypot(h->X, h->Y);
            best = {latitude, longitude};
        }
    };
    for (int lat = 50; lat <= 90; lat += 2)
        for (int lon = -180; lon < 180; lon += 2)
            consider(north ? lat : -lat, lon);
    for (double step = 0.2; step >= 2e-4 * 0.99; step /= 10) {
        const PolePosition centre = best;
        // Longitude steps widen towards the pole so that the cells stay about square.
        const double lonStep = step / std::max(std::cos(centre.Latitude * kRadians), 0.01);
        for (int i = -15; i <= 15; ++i)
            for (int j = -15; j <= 15; ++j)
                consider(centre.Latitude + i * step, centre.Longitude + j * lonStep);
    }
    return best;
}

TEST(GeomagneticPoles, OfTheDipoleAxis) {
    struct Case {
        DipoleCoefficients Dipole;
        PolePosition North;
    };
    const Case cases[] = {
        {{-30000, 0, 0}, {90, 0}},                       // along the axis
        {{0, -30000, 0}, {0, 0}},                        // in the equator's plane, towards 0 E
        {{0, 0, -30000}, {0, 90}},                       // towards 90 E
        {{-30000, 30000, 0}, {45, 180}},                 // tilted towards 180
        {{-29404.8, -1450.9, 4652.5}, {80.589, -72.68}}, // IGRF-13's 2020 degree 1
    };
    for (const Case& c : cases) {
        const GeomagneticPoles poles = GeomagneticPolesOf(c.Dipole);
        EXPECT_NEAR(poles.North.Latitude, c.North.Latitude, 0.01);
        if (std::fabs(c.North.Latitude) < 89) {
            EXPECT_NEAR(poles.North.Longitude, c.North.Longitude, 0.01);
        }
        EXPECT_NEAR(Apart(poles.North, poles.South), 180, 1e-9); // antipodes
    }
}

TEST(DipPole, OfAPureDipoleIsItsGeomagneticPole) {
    const DipoleCoefficients dipoles[] = {
        {-29404.8, -1450.9, 4652.5}, // IGRF 2020's degree 1
        {-30000, 0, 0},              // on the geographic pole itself
        {-30000, 3000, -2000},
        {-30000, 20000, 5000}, // far from the geographic pole
    };
    for (const DipoleCoefficients& d : dipoles) {
        const GeomagneticPoles expected = GeomagneticPolesOf(d);
        const auto north = SolveDipPole(DipoleField(d), Hemisphere::North);
        const auto south = SolveDipPole(DipoleField(d), Hemisphere::South);
        ASSERT_TRUE(north && south) << d.G10 << " " << d.G11 << " " << d.H11;
        EXPECT_LT(Apart(*north, expected.North), 1e-5);
        EXPECT_LT(Apart(*south, expected.South), 1e-5);
    }
}

TEST(DipPole, OfTheLibrarysFieldMatchesABruteForceSearch) {
    struct Case {
        const char* Model;
        int Year;
    };
    for (const Case c : {Case{"IGRF2025", 2025}, Case{"IGRF1900", 1900}, Case{"WMM2020", 2022}}) {
        const auto field = HorizontalOf(ModelFile(c.Model), LibraryDate(c.Year, 1, 1));
        for (const bool north : {true, false}) {
            const auto pole = SolveDipPole(field, north ? Hemisphere::North : Hemisphere::South);
            ASSERT_TRUE(pole) << c.Model << (north ? " N" : " S");
            const PolePosition searched = BruteForcePole(field, north);
            EXPECT_LT(Apart(*pole, searched), 0.001) << c.Model << (north ? " N" : " S");
            EXPECT_EQ(pole->Latitude > 0, north);
            const auto h = field(pole->Latitude, pole->Longitude);
            EXPECT_LT(std::hypot(h->X, h->Y), 0.01);
            // From a start a degree away, as a series starts from the year before.
            const auto again = SolveDipPole(field, north ? Hemisphere::North : Hemisphere::South,
                                            PolePosition{pole->Latitude - 1, pole->Longitude + 3});
            ASSERT_TRUE(again);
            EXPECT_LT(Apart(*again, *pole), 1e-5);
        }
    }
}

TEST(DipPole, NothingWhereTheFieldIsNeverHorizontalZero) {
    // A field pointing north everywhere: no point where it vanishes.
    const HorizontalFieldAt north = [](double, double) -> std::optional<HorizontalField> {
        return HorizontalField{20000, 0};
    };
    EXPECT_FALSE(SolveDipPole(north, Hemisphere::North));
    const HorizontalFieldAt failing = [](double, double) -> std::optional<HorizontalField> {
        return std::nullopt;
    };
    EXPECT_FALSE(SolveDipPole(failing, Hemisphere::South));
}

TEST(GeomagneticPoles, OfTheLibrarysCoefficientsAtTheDate) {
    // IGRF 2020 as published, and half-way to 2025 by the file's rates.
    const auto at2020 =
        GeomagneticPolesOf(DipoleOf(ModelFile("IGRF2020"), LibraryDate(2020, 1, 1)));
    EXPECT_NEAR(at2020.North.Latitude, 80.59, 0.01);
    EXPECT_NEAR(at2020.North.Longitude, -72.68, 0.01);
    const DipoleCoefficients mid = DipoleOf(ModelFile("IGRF2020"), LibraryDate(2022, 7, 2));
    const DipoleCoefficients end = DipoleOf(ModelFile("IGRF2025"), LibraryDate(2025, 1, 1));
    const DipoleCoefficients start = DipoleOf(ModelFile("IGRF2020"), LibraryDate(2020, 1, 1));
    EXPECT_NEAR(mid.G10, (start.G10 + end.G10) / 2, 0.5);
    EXPECT_NEAR(mid.H11, (start.H11 + end.H11) / 2, 0.5);
}

} // namespace
