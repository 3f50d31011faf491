// contours_mode_test.cpp - norvane-calc --contours as a program: each format, the element and
// value of every line, the metadata, the defaults, and the refusals.
#include "chart_mode_fixture.h"

namespace {

using charttest::ChartMode;

using ContoursMode = ChartMode;

TEST_F(ContoursMode, WritesTheElementsLinesWithValueElementAndMetadata) {
    struct Case {
        const char* Element;
        const char* File;
        const char* Interval; // empty: the element's default
        double Step;          // the levels' spacing expected
    };
    for (const Case c : {Case{"F", "f.geojson", "", 2000}, Case{"dZ", "dz.gpkg", "10", 10},
                         Case{"I", "i.shp", "30", 30}, Case{"dD", "dd.gpkg", "", 5.0 / 60}}) {
        SCOPED_TRACE(c.Element);
        const auto r = Run("--model-file '" + Model("IGRF2025.MD") + "' --date 2025-07-01 " +
                           "--step 3 --contours " + c.Element +
                           (*c.Interval ? std::string(" --interval ") + c.Interval : "") + " -o '" +
                           File(c.File) + "'");
        ASSERT_EQ(r.Exit, 0) << r.Err;
        auto dataset = Open(File(c.File));
        ASSERT_TRUE(dataset);
        OGRLayer* layer = dataset->GetLayer(0);
        ASSERT_GT(layer->GetFeatureCount(), 3);
        bool zero = false;
        for (auto& feature : *layer) {
            EXPECT_STREQ(feature->GetFieldAsString("element"), c.Element);
            const double value = feature->GetFieldAsDouble("value");
            const double steps = value / c.Step;
            EXPECT_NEAR(steps, std::round(steps), 1e-6) << value;
            zero = zero || value == 0;
        }
        if (c.Element[0] == 'd' || c.Element[0] == 'I') {
            EXPECT_TRUE(zero); // the zero-change line, the dip equator
        }
        if (std::string(c.File).ends_with(".gpkg")) {
            EXPECT_STREQ(dataset->GetMetadataItem("NORVANE_DATE"), "2025-07-01");
            EXPECT_STREQ(dataset->GetMetadataItem("NORVANE_ELEMENT"), c.Element);
            EXPECT_STREQ(dataset->GetMetadataItem("NORVANE_MODEL_FILE"), "IGRF2025.MD");
        }
    }
}

TEST_F(ContoursMode, RefusesWhatItCannotDraw) {
    const std::string model =
        "--model-file '" + Model("IGRF2025.MD") + "' --date 2025-07-01 --step 10 ";
    struct Case {
        std::string Args;
        int Exit;
    };
    const Case cases[] = {
        {"--contours G -o '" + File("a.gpkg") + "'", 2}, // no such element
        {"--contours F -o '" + File("a.tif") + "'", 2},  // not a line format
        {"--contours F --interval 0 -o '" + File("a.gpkg") + "'", 2},
        {"--contours Z --interval 0.01 -o '" + File("a.gpkg") + "'", 2}, // too many levels
        {"--contours F", 2},                                             // no -o
        {"--contours F --lat 4 -o '" + File("a.gpkg") + "'", 2},         // not its option
        {"--contours F -o '" + File("no/dir/a.gpkg") + "'", 3},          // cannot write
    };
    for (const Case& c : cases) {
        const auto r = Run(model + c.Args);
        EXPECT_EQ(r.Exit, c.Exit) << c.Args << "\n" << r.Err;
        EXPECT_FALSE(r.Err.empty());
    }
    // --isogonic keeps its own range of intervals.
    EXPECT_EQ(Run(model + "--isogonic --interval 200 -o '" + File("i.gpkg") + "'").Exit, 2);
    const auto missing =
        Run("--model-file '" + File("none.MD") + "' --contours F -o '" + File("a.gpkg") + "'");
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Err.find("status 1"), std::string::npos) << missing.Err;
}

struct EstimateCase {
    const char* Name;
    const char* Args; // OUT: a file in the scratch directory
    int Exit;
    const char* Message; // on standard error; "" for none
};

class ContoursEstimate : public ChartMode, public testing::WithParamInterface<EstimateCase> {};

// Held to the same estimate as --isogonic: a grid too large is refused before it is computed,
// lines too large once the grid's values are known, and --force lets the run go on (here to a
// model file that does not exist: the estimate is passed, the run then fails on the model). A
// refused run writes nothing.
TEST_P(ContoursEstimate, RefusesARunBeyondTheLimitsUnlessForced) {
    const EstimateCase& c = GetParam();
    std::string args = std::string("--date 2025-07-01 ") + c.Args;
    const auto at = args.find("OUT");
    args.replace(at, 3, File("out"));
    const auto r = Run(args);
    EXPECT_EQ(r.Exit, c.Exit) << r.Err;
    if (*c.Message == '\0')
        EXPECT_EQ(r.Err, "");
    else
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    if (c.Exit != 0) {
        for (const auto& entry : std::filesystem::directory_iterator(Dir)) {
            EXPECT_NE(entry.path().filename().string().substr(0, 3), "out") << entry.path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContoursEstimate,
    testing::Values(
        EstimateCase{"within", "--contours F --step 10 -o OUT.gpkg", 0, ""},
        EstimateCase{"grid", "--contours F --step 0.01 -o OUT.gpkg", 2,
                     "norvane-calc: this run is estimated at 648.1 million nodes (limit 50.0 "
                     "million)"},
        EstimateCase{"annual_change_grid", "--contours dF --step 0.01 -o OUT.gpkg", 2,
                     "; a coarser --step, a smaller --region or a larger --interval makes it "
                     "smaller, and --force runs it as it is"},
        EstimateCase{"lines", "--contours D --interval 0.001 --step 1 -o OUT.geojson", 2,
                     "estimated at a 3.5 GB file (limit 1.0 GB); a coarser"},
        EstimateCase{"forced_grid",
                     "--model-file none.MD --contours F --step 0.01 --force -o OUT.gpkg", 1,
                     "Model file invalid (status 1)"}),
    [](const testing::TestParamInfo<EstimateCase>& info) { return std::string(info.param.Name); });

// D's lines are those of --isogonic: each vertex held to the field, the pieces where H is below
// 2000 nT marked blackout, for the library's model and a full one alike. Unfitted, hundreds of
// vertices near the south dip pole lay more than 5 degrees off their level.
TEST_F(ContoursMode, DsLinesAreFittedAndMarkedAsTheIsogonicLinesAre) {
    for (const std::string& model : {"--model-file '" + Model("WMM2025.MD") + "'",
                                     "--coefficients '" + Model("WMM2025.COF") + "'"}) {
        SCOPED_TRACE(model);
        const std::string grid = model + " --date 2025-07-01 --step 1 --region -180/180/-90/-40 ";
        const auto contours = Run(grid + "--contours D -o '" + File("d.geojson") + "'");
        ASSERT_EQ(contours.Exit, 0) << contours.Err;
        const auto isogonic = Run(grid + "--isogonic -o '" + File("iso.geojson") + "'");
        ASSERT_EQ(isogonic.Exit, 0) << isogonic.Err;
        auto d = Open(File("d.geojson"));
        auto iso = Open(File("iso.geojson"));
        ASSERT_TRUE(d && iso);
        OGRLayer* dLayer = d->GetLayer(0);
        OGRLayer* isoLayer = iso->GetLayer(0);
        ASSERT_EQ(dLayer->GetFeatureCount(), isoLayer->GetFeatureCount());
        int blackout = 0;
        for (long long i = 0; i < dLayer->GetFeatureCount(); ++i) {
            const std::unique_ptr<OGRFeature> a(dLayer->GetNextFeature());
            const std::unique_ptr<OGRFeature> b(isoLayer->GetNextFeature());
            ASSERT_TRUE(a && b);
            ASSERT_GE(a->GetFieldIndex("blackout"), 0);
            EXPECT_EQ(a->GetFieldAsDouble("value"), b->GetFieldAsDouble("declination")) << i;
            EXPECT_EQ(a->GetFieldAsInteger("blackout"), b->GetFieldAsInteger("blackout")) << i;
            // The same vertices (a full model's records rounded as the library's are for the
            // charts: within a billionth of a degree).
            const auto* aLine = a->GetGeometryRef()->toLineString();
            const auto* bLine = b->GetGeometryRef()->toLineString();
            ASSERT_EQ(aLine->getNumPoints(), bLine->getNumPoints()) << i;
            for (int k = 0; k < aLine->getNumPoints(); ++k) {
                EXPECT_NEAR(aLine->getX(k), bLine->getX(k), 1e-6) << i;
                EXPECT_NEAR(aLine->getY(k), bLine->getY(k), 1e-6) << i;
            }
            blackout += a->GetFieldAsInteger("blackout");
        }
        EXPECT_GT(blackout, 0) << "the south dip pole's weak field";
    }
}

TEST_F(ContoursMode, AFullDegreeModelDrawsTheSameElement) {
    const auto r =
        Run("--coefficients '" + Model("WMMHR2025.COF") +
            "' --date 2025-07-01 --step 5 --jobs 2 --contours dF -o '" + File("df.geojson") + "'");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    auto dataset = Open(File("df.geojson"));
    ASSERT_TRUE(dataset);
    EXPECT_GT(dataset->GetLayer(0)->GetFeatureCount(), 3);
}

} // namespace
