// wmm2020_values_test.cpp - NOAA's official WMM2020 test values through the .COF reader.
#include "full_elements.h"
#include "model_open.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace norvane::fullmodel {
namespace {

struct Row {
    double Year, HeightKm, Lat, Lon, X, Y, Z, H, F, I, D, GV, dX, dY, dZ, dH, dF, dI, dD;
};

std::vector<Row> ReadRows() {
    std::ifstream in(NORVANE_TEST_VALUES);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Row r{};
        fields >> r.Year >> r.HeightKm >> r.Lat >> r.Lon >> r.X >> r.Y >> r.Z >> r.H >> r.F >>
            r.I >> r.D >> r.GV >> r.dX >> r.dY >> r.dZ >> r.dH >> r.dF >> r.dI >> r.dD;
        if (fields)
            rows.push_back(r);
    }
    return rows;
}

// The table rounds nT to 0.1 and degrees to 0.01: the engine, on the same ellipsoid, must meet
// every value within half a unit of its last digit (and a hair for the rounding of ties). The
// rates of D and I are held to 0.01 degree a year: three of the table's differ from the
// analytic rate of its own dX, dY, dZ by just over half a hundredth.
TEST(Wmm2020TestValues, EveryRowWithinTheTablesRounding) {
    const auto model = OpenFieldModel(std::string(NORVANE_MODELS_DIR) + "/WMM2020.COF");
    const FieldEvaluator evaluator(model);
    const auto rows = ReadRows();
    ASSERT_EQ(rows.size(), 15u);
    constexpr double kNt = 0.05 + 1e-6, kDeg = 0.005 + 1e-6;
    for (const Row& r : rows) {
        const FullResult result = Evaluate(evaluator, {r.Lat, r.Lon, r.HeightKm * 1000.0, r.Year});
        const FieldElements& e = result.Elements;
        SCOPED_TRACE(testing::Message()
                     << r.Year << " " << r.HeightKm << " km " << r.Lat << " " << r.Lon);
        EXPECT_NEAR(e.X, r.X, kNt);
        EXPECT_NEAR(e.Y, r.Y, kNt);
        EXPECT_NEAR(e.Z, r.Z, kNt);
        EXPECT_NEAR(e.H, r.H, kNt);
        EXPECT_NEAR(e.F, r.F, kNt);
        EXPECT_NEAR(e.I, r.I, kDeg);
        EXPECT_NEAR(e.D, r.D, kDeg);
        if (r.GV != -999.0) {
            ASSERT_TRUE(e.GV.has_value());
            EXPECT_NEAR(*e.GV, r.GV, kDeg);
        }
        // The pole rows list every rate as 0.0, which is not the model's rate there.
        if (std::abs(r.Lat) == 90.0)
            continue;
        EXPECT_NEAR(e.XDot, r.dX, kNt);
        EXPECT_NEAR(e.YDot, r.dY, kNt);
        EXPECT_NEAR(e.ZDot, r.dZ, kNt);
        EXPECT_NEAR(*e.HDot, r.dH, kNt);
        EXPECT_NEAR(*e.FDot, r.dF, kNt);
        EXPECT_NEAR(*e.IDot, r.dI, 2 * kDeg);
        EXPECT_NEAR(*e.DDot, r.dD, 2 * kDeg);
    }
}

} // namespace
} // namespace norvane::fullmodel
