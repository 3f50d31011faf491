// isogonic_poles_test.cpp - norvane-calc's lines of equal declination near the dip poles, each
// vertex held against the library's own record there: within 1 degree of its level where H is
// at least 2000 nT, and in a line marked "blackout" where it is weaker and further off than 5.
#include "node_elements.h"
#include "real48.h"
#include "zelkor.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct LineRun {
    const char* Name;
    const char* Model; // file in the models directory
    const char* Date;  // in the library's order (month/day/year)
    const char* Args;
};

class IsogonicPoles : public testing::TestWithParam<LineRun> {};

TEST_P(IsogonicPoles, EveryVertexIsOnItsLevelOrInAMarkedBlackout) {
    const LineRun& c = GetParam();
    const std::string model = std::string(NORVANE_MODELS_DIR "/") + c.Model;
    const fs::path dir =
        fs::temp_directory_path() / ("norvane-poles-" + std::to_string(::getpid()) + "-" + c.Name);
    fs::create_directories(dir);
    std::ofstream(dir / "intl.ini") << "[intl]\n";
    const std::string path = (dir / "lines.geojson").string();
    const std::string command = "NORVANE_INTL='" + (dir / "intl.ini").string() + "' '" +
                                NORVANE_CALC + "' --model-file '" + model + "' --date " + c.Date +
                                " --isogonic " + c.Args + " -o '" + path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    GDALAllRegister();
    std::unique_ptr<GDALDataset> d(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
    ASSERT_TRUE(d);
    OGRLayer* layer = d->GetLayer(0);
    const int levelField = layer->GetLayerDefn()->GetFieldIndex("declination");
    const int blackoutField = layer->GetLayerDefn()->GetFieldIndex("blackout");
    ASSERT_GE(levelField, 0);
    ASSERT_GE(blackoutField, 0);

    TDateArg date{};
    std::strcpy(date.Text, c.Date);
    TModelArg modelArg{};
    std::strcpy(modelArg.Text, model.c_str());
    int strong = 0, weak = 0, marked = 0, lines = 0;
    for (auto& feature : *layer) {
        const double level = feature->GetFieldAsDouble(levelField);
        const bool blackout = feature->GetFieldAsInteger(blackoutField) != 0;
        marked += blackout;
        ++lines;
        const OGRLineString* line = feature->GetGeometryRef()->toLineString();
        for (int i = 0; i < line->getNumPoints(); ++i) {
            const double lon = line->getX(i), lat = line->getY(i);
            const TFieldResult r = ZELKORC(date, norvane::Store(lat), norvane::Store(lon),
                                           norvane::Store(0.0), modelArg);
            ASSERT_EQ(r.Status, '0');
            const auto e = norvane::gis::ElementsOf(r);
            const double off = std::fabs(std::remainder(e[norvane::gis::D] - level, 360.0));
            if (e[norvane::gis::H] >= 2000) {
                ++strong;
                EXPECT_LE(off, 1) << level << " at " << lat << " " << lon;
            } else {
                ++weak;
                EXPECT_TRUE(blackout || off <= 5) << level << " at " << lat << " " << lon;
            }
        }
    }
    EXPECT_GT(strong, 1000);
    EXPECT_GT(weak, 0);
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, lines);
    d.reset();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Models, IsogonicPoles,
    testing::Values(LineRun{"wmm2025_world", "WMM2025.MD", "06/15/2025", "--step 1 --interval 10"},
                    LineRun{"igrf1900_coarse", "IGRF1900.MD", "06/15/1903",
                            "--step 2.5 --interval 5"},
                    LineRun{"igrf2025_south_pole", "IGRF2025.MD", "01/01/2029",
                            "--region 100/170/-80/-50 --step 0.5 --interval 2"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
