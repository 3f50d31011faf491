// zones_mode_test.cpp - norvane-calc --zones as a program: two valid multipolygon features named
// by their zone, the caution zone holding the blackout zone, with the metadata.
#include "chart_mode_fixture.h"

namespace {

using charttest::ChartMode;

using ZonesMode = ChartMode;

TEST_F(ZonesMode, BlackoutInsideCautionBothValid) {
    const auto r = Run("--model-file '" + Model("WMM2025.MD") +
                       "' --date 2025-07-01 --zones --step 2 -o '" + File("z.gpkg") + "'");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    auto dataset = Open(File("z.gpkg"));
    ASSERT_TRUE(dataset);
    EXPECT_STREQ(dataset->GetMetadataItem("NORVANE_DATE"), "2025-07-01");
    OGRLayer* layer = dataset->GetLayer(0);
    ASSERT_EQ(layer->GetFeatureCount(), 2);
    layer->ResetReading();
    std::unique_ptr<OGRFeature> blackout(layer->GetNextFeature());
    std::unique_ptr<OGRFeature> caution(layer->GetNextFeature());
    EXPECT_STREQ(blackout->GetFieldAsString("zone"), "blackout");
    EXPECT_STREQ(caution->GetFieldAsString("zone"), "caution");
    EXPECT_TRUE(blackout->GetGeometryRef()->IsValid());
    EXPECT_TRUE(caution->GetGeometryRef()->IsValid());
    // Near both dip poles.
    const OGRPoint north(136, 85.5), south(135, -64);
    EXPECT_TRUE(blackout->GetGeometryRef()->Contains(&north));
    EXPECT_TRUE(blackout->GetGeometryRef()->Contains(&south));
    const OGRPoint montreal(-73.6, 45.5);
    EXPECT_FALSE(caution->GetGeometryRef()->Contains(&montreal));
    EXPECT_EQ(Run("--zones -o '" + File("z.txt") + "'").Exit, 2);
    EXPECT_EQ(Run("--zones --region 0/10/0/10 -o '" + File("z.gpkg") + "'").Exit, 2);
}

// Held to the same estimate as --isogonic, and --force passes it (here to a model file that does
// not exist: the run then fails on the model). Only --step makes the zones smaller, and the
// message names only that. A refused run writes nothing.
TEST_F(ZonesMode, ARunBeyondTheLimitsIsRefusedUnlessForced) {
    const struct {
        const char* Args;
        int Exit;
        const char* Message;
    } cases[] = {
        {"--zones --step 0.02", 2,
         "norvane-calc: this run is estimated at 162.0 million nodes (limit 50.0 million), "},
        {"--zones --step 0.02", 2,
         "; a coarser --step makes it smaller, and --force runs it as "
         "it is\n"},
        {"--model-file none.MD --zones --step 0.02 --force", 1, "Model file invalid (status 1)"},
    };
    for (const auto& c : cases) {
        const auto r = Run(std::string(c.Args) + " -o '" + File("z.gpkg") + "'");
        EXPECT_EQ(r.Exit, c.Exit) << c.Args << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << c.Args << "\n" << r.Err;
        EXPECT_FALSE(std::filesystem::exists(File("z.gpkg")));
    }
}

} // namespace
