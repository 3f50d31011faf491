// crs_convergence_test.cpp - a projected CRS's meridian convergence through PROJ, against the
// UTM/UPS zones' own and the polar stereographic grid's by hand.
#include "crs_convergence.h"
#include "grid_north.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using norvane::fullmodel::CrsConvergence;

TEST(CrsConvergence, AgreesWithTheUtmZonesOnEitherSideOfAnEdge) {
    // Zone 18N ends and 19N begins at 72 W: the convergence jumps from east to west of north.
    struct Case {
        const char* Crs;
        double Latitude, Longitude;
    };
    const Case cases[] = {{"EPSG:32618", 45, -72.0001}, {"EPSG:32619", 45, -71.9999},
                          {"EPSG:32618", 45, -75},      {"EPSG:32734", -33.9, 18.4},
                          {"EPSG:32661", 86, 30},       {"EPSG:32761", -85, -120}};
    for (const Case& c : cases) {
        const CrsConvergence crs(c.Crs);
        const auto convergence = crs.At(c.Latitude, c.Longitude);
        ASSERT_TRUE(convergence) << c.Crs;
        EXPECT_NEAR(*convergence, norvane::GridNorthAt(c.Latitude, c.Longitude).Convergence, 1e-6)
            << c.Crs;
    }
    // By hand at the edge, on the sphere: atan(tan(3 degrees) sin(45 degrees)) = 2.1224
    // degrees; the ellipsoid takes a ten-thousandth of a degree off.
    EXPECT_NEAR(*CrsConvergence("EPSG:32618").At(45, -72), 2.1224, 2e-4);
}

TEST(CrsConvergence, TurnsWithTheLongitudeOnAPolarStereographicGrid) {
    // NSIDC's north polar grid has its central meridian at 45 W.
    const CrsConvergence crs("EPSG:3413");
    EXPECT_NEAR(*crs.At(70, -73), -28, 1e-6);
    EXPECT_NEAR(*crs.At(80, 0), 45, 1e-6);
    EXPECT_NEAR(*crs.At(60, -45), 0, 1e-6);
    EXPECT_NEAR(*crs.At(90, 10), 55, 1e-6); // at the pole, along its meridian
}

TEST(CrsConvergence, RefusesWhatIsNoProjectedCrs) {
    for (const char* crs : {"EPSG:4326", "EPSG:999999", "EPSG:4979", "EPSG:4978"})
        EXPECT_THROW(CrsConvergence{crs}, std::runtime_error) << crs;
}

TEST(CrsConvergence, TakesCallsFromSeveralThreads) {
    const CrsConvergence crs("EPSG:3413");
    std::vector<std::thread> threads;
    std::vector<double> seen(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 200; ++k)
                seen[static_cast<std::size_t>(t)] = *crs.At(75, -45 + t);
        });
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_NEAR(seen[static_cast<std::size_t>(t)], t, 1e-6);
}

} // namespace
