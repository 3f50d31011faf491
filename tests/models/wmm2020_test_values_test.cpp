// wmm2020_test_values_test.cpp - WMM2020.MD against the official WMM2020 test values.
#include "call_values.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace norvane::test {
namespace {

struct TestValue {
    double Year, Height, Latitude, Longitude, X, Y, Z, D;
};

// The rows of the official table (decimal year, height km, latitude, longitude, X, Y, Z, H, F,
// I, D, ...); comment lines start with '#'.
std::vector<TestValue> ReadTable(const std::string& path) {
    std::ifstream in(path);
    std::vector<TestValue> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream s(line);
        TestValue t{};
        double h, f, i;
        s >> t.Year >> t.Height >> t.Latitude >> t.Longitude >> t.X >> t.Y >> t.Z >> h >> f >> i >>
            t.D;
        if (s)
            rows.push_back(t);
    }
    return rows;
}

// 2020.0 is 1 January 2020; 2022.5 is taken as 2 July 2022, 913 days or 2.4997 years on.
std::string DateOf(double year) {
    return year == 2020.0 ? "01/01/2020" : "07/02/2022";
}

// The table's heights are above WGS84 and ours above a = 6378.16 km, 1/f = 298.25: the two
// surfaces lie up to 23 m apart, which moves X or Z by up to about 0.6 nT. At the geographic poles
// the horizontal components and the declination refer to the meridian of the given longitude (the
// limit along it, as 89.999 degrees shows); that is what the table's pole rows give, so they are
// held to the same tolerances.
TEST(Wmm2020, MatchesTheOfficialTestValues) {
    const std::vector<TestValue> rows = ReadTable(DataDirectory() + "WMM2020testvalues.txt");
    ASSERT_EQ(rows.size(), 15u);
    for (const TestValue& t : rows) {
        SCOPED_TRACE(testing::Message() << t.Year << " h=" << t.Height << " lat=" << t.Latitude
                                        << " lon=" << t.Longitude);
        const FieldValues v = CallModel(ModelDirectory() + "WMM2020.MD", DateOf(t.Year), t.Latitude,
                                        t.Longitude, t.Height);
        ASSERT_EQ(v.Status, '0');
        EXPECT_NEAR(v.BX, t.X, 1.0);
        EXPECT_NEAR(v.BY, t.Y, 1.0);
        EXPECT_NEAR(v.BZ, t.Z, 1.0);
        EXPECT_NEAR(v.Variation, t.D, 0.02);
    }
}

} // namespace
} // namespace norvane::test
