// series_mode_test.cpp - norvane-calc --series as a program: each step's line is the batch's
// line for that date with the date first and the model last; JSON lines with their date.
#include "chart_mode_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using charttest::ChartMode;

using SeriesMode = ChartMode;

TEST_F(SeriesMode, EachStepIsTheBatchLineOfItsDate) {
    const std::string model = "--model-file '" + Model("IGRF2020.MD") + "' ";
    const auto series =
        Run(model + "--series --from 2020 --to 2022 --step 0.5 --lat 45:30N --lon 73:36W");
    ASSERT_EQ(series.Exit, 0) << series.Err;
    const auto lines = Lines(series.Out);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].substr(0, 12), "date,status,");
    EXPECT_EQ(lines[0].substr(lines[0].size() - 15), ",warnings,model");

    const std::string input = Dir / "points.csv";
    std::ofstream(input) << "2020-01-01,45:30N,73:36W,0\n2020-07-02,45:30N,73:36W,0\n"
                            "2022-01-01,45:30N,73:36W,0\n";
    const norvane::test::RunResult fed = norvane::test::RunCommand(
        "cat '" + input + "' | NORVANE_INTL='" + (Dir / "intl.ini").string() + "' '" +
        NORVANE_CALC + "' " + model + "--batch --elements");
    const auto batchLines = Lines(fed.Out);
    ASSERT_EQ(batchLines.size(), 4u);
    EXPECT_EQ(lines[0], "date," + batchLines[0] + ",model");
    EXPECT_EQ(lines[1], "2020-01-01," + batchLines[1] + ",IGRF2020.MD");
    EXPECT_EQ(lines[2], "2020-07-02," + batchLines[2] + ",IGRF2020.MD");
    EXPECT_EQ(lines[5], "2022-01-01," + batchLines[3] + ",IGRF2020.MD");
}

TEST_F(SeriesMode, JsonLinesWithTheirDateAndAFullDegreeModel) {
    const auto r = Run("--coefficients '" + Model("WMMHR2025.COF") +
                       "' --series --from 2025 --to 2030 --step 2.5 --lat 80 --lon 0 --json");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const auto lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 3u);
    const char* dates[3] = {"2025.0", "2027.5", "2030.0"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j["date"], dates[i]);
        EXPECT_EQ(j["status"], "0");
        EXPECT_EQ(j["model"], "WMMHR2025.COF");
        // The batch's members: the geocentric components and the model's sigmas too.
        EXPECT_LT(j["B_r"].get<double>(), -50000);
        EXPECT_GT(j["sigma_D"].get<double>(), 0);
        EXPECT_GT(j["Z"].get<double>(), 50000);
    }
    EXPECT_EQ(Run("--series --from 2025 --to 2026 --lat 80").Exit, 2); // no --lon
}

// A full model is evaluated at the exact decimal year of each step, not at the start of its day:
// the line says that instant, and the date it gives, run again as one point, gives its values.
TEST_F(SeriesMode, AFullModelsLineGivesTheInstantItWasEvaluatedAt) {
    const std::string model = "--coefficients '" + Model("WMM2025.COF") + "' ";
    const auto r = Run(model + "--series --from 2025.1 --to 2026.3 --step 0.3 --lat 45 --lon -73 "
                               "--json");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const auto lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 5u);
    const char* dates[5] = {"2025.1", "2025.4", "2025.7", "2026.0", "2026.3"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto step = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(step["date"], dates[i]);
        const auto point =
            Run(model + "--date " + step["date"].get<std::string>() + " --lat 45 --lon -73 --json");
        ASSERT_EQ(point.Exit, 0) << point.Err;
        const auto again = nlohmann::json::parse(point.Out);
        for (const char* element : {"X", "Y", "Z", "dX_dt"})
            EXPECT_NEAR(step[element].get<double>(), again[element].get<double>(), 1e-6)
                << dates[i] << " " << element;
    }
}

} // namespace
