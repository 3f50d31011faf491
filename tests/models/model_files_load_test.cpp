// model_files_load_test.cpp - every shipped model file loads and gives a plausible field.
#include "call_values.h"
#include "record_hex.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace norvane::test {
namespace {

std::vector<std::string> ShippedModels() {
    std::vector<std::string> names;
    for (int year = 1900; year <= 2025; year += 5)
        names.push_back("IGRF" + std::to_string(year));
    for (int year = 2010; year <= 2025; year += 5)
        names.push_back("WMM" + std::to_string(year));
    return names;
}

struct Place {
    double Latitude, Longitude, Elevation;
};

// Spread over both hemispheres, the equator, high latitudes and the South Atlantic low.
constexpr Place kPlaces[] = {{50.0, 10.0, 0.0},    {-35.0, 140.0, 0.0}, {0.0, 0.0, 0.0},
                             {-60.0, -60.0, 0.0},  {80.0, -100.0, 0.0}, {-25.0, -45.0, 0.0},
                             {12.5, 77.25, 100.0}, {-89.0, 179.0, 3.0}};

// Each file, two and a half years after its epoch (so the rates take part), at every place: the
// call succeeds and the field is of the Earth's size. Every record goes, as bytes, into the file
// named by NORVANE_VALUES_OUT, so that runs under different decimal settings can be compared.
TEST(ModelFiles, EveryShippedFileLoadsAndGivesAnEarthSizedField) {
    const char* out = std::getenv("NORVANE_VALUES_OUT");
    std::ofstream values;
    if (out)
        values.open(out, std::ios::trunc);
    for (const std::string& name : ShippedModels()) {
        SCOPED_TRACE(name);
        const int epoch = std::stoi(name.substr(name.size() - 4));
        const std::string date = "07/02/" + std::to_string(epoch + 2);
        for (const Place& p : kPlaces) {
            SCOPED_TRACE(testing::Message() << p.Latitude << ", " << p.Longitude);
            const FieldValues v = CallModel(ModelDirectory() + name + ".MD", date, p.Latitude,
                                            p.Longitude, p.Elevation);
            ASSERT_EQ(v.Status, '0');
            const double total = std::sqrt(v.BX * v.BX + v.BY * v.BY + v.BZ * v.BZ);
            EXPECT_GT(total, 20000.0);
            EXPECT_LT(total, 70000.0);
            if (values)
                values << name << ' ' << date << ' ' << Hex(v.Record) << '\n';
        }
    }
    if (out) {
        EXPECT_TRUE(values.good()) << "cannot write " << out;
    }
}

} // namespace
} // namespace norvane::test
