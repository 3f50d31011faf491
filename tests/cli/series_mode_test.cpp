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
    const char* dates[3] = {"2025-01-01", "2027-07-02", "2030-01-01"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j["date"], dates[i]);
        EXPECT_EQ(j["status"], "0");
        EXPECT_EQ(j["model"], "WMMHR2025.COF");
        EXPECT_TRUE(j["B_r"].is_null()); // no geocentric components from a full model
        EXPECT_GT(j["Z"].get<double>(), 50000);
    }
    EXPECT_EQ(Run("--series --from 2025 --to 2026 --lat 80").Exit, 2); // no --lon
}

} // namespace
