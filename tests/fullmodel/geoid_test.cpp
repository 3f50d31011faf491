// geoid_test.cpp - EGM96 geoid heights through PROJ.
#include "geoid.h"

#include <gtest/gtest.h>

namespace norvane::fullmodel {
namespace {

// EGM96 at a few well-known places (metres, the geoid above WGS84): its low south of India, its
// high over New Guinea, and near zero on the equator at 0 E... within the grid's interpolation.
TEST(Geoid, Egm96HeightsAtKnownPlaces) {
    Geoid geoid;
    struct Case {
        double Lat, Lon, Expected, Tolerance;
    } cases[] = {
        {5.0, 78.0, -104.0, 4.0},  // the Indian Ocean low, about -105 m
        {-5.0, 145.0, 70.0, 10.0}, // the New Guinea high, about +75 m
        {90.0, 0.0, 13.6, 1.0},    // the North Pole, 13.6 m
        {-90.0, 0.0, -29.5, 1.0},  // the South Pole, -29.5 m
    };
    for (const Case& c : cases)
        EXPECT_NEAR(geoid.Undulation(c.Lat, c.Lon), c.Expected, c.Tolerance)
            << c.Lat << ", " << c.Lon;
    EXPECT_DOUBLE_EQ(geoid.EllipsoidalHeight(-90, 0, 100.0), 100.0 + geoid.Undulation(-90, 0));
}

TEST(Geoid, AMissingGridIsReported) {
    EXPECT_THROW(Geoid("no-such-grid.gtx"), std::runtime_error);
}

} // namespace
} // namespace norvane::fullmodel
