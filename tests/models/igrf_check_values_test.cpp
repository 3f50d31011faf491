// igrf_check_values_test.cpp - every IGRF file against the published IGRF-14 coefficients.
#include "call_values.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace norvane::test {
namespace {

// igrf_check_values.txt holds, for each IGRF file, four places two and a half years after the
// epoch, evaluated from the published table with its own linear interpolation between epochs
// (made by tools/field_reference.py, a separate synthesis). The files round the first value of
// each G line to one decimal, which moves the field at these places by up to 0.44 nT.
TEST(IgrfFiles, MatchThePublishedCoefficientsBetweenEpochs) {
    std::ifstream in(DataDirectory() + "igrf_check_values.txt");
    ASSERT_TRUE(in) << "igrf_check_values.txt missing";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream s(line);
        std::string name, date;
        double lat, lon, height, x, y, z, d;
        ASSERT_TRUE(s >> name >> date >> lat >> lon >> height >> x >> y >> z >> d) << line;
        SCOPED_TRACE(line);
        const FieldValues v = CallModel(ModelDirectory() + name, date, lat, lon, height);
        ASSERT_EQ(v.Status, '0');
        EXPECT_NEAR(v.BX, x, 1.0);
        EXPECT_NEAR(v.BY, y, 1.0);
        EXPECT_NEAR(v.BZ, z, 1.0);
        EXPECT_NEAR(v.Variation, d, 0.01);
        ++rows;
    }
    EXPECT_EQ(rows, 26 * 4);
}

} // namespace
} // namespace norvane::test
