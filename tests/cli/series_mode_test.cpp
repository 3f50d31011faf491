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
        EXPECT_EQ(j["model"]["file"], "WMMHR2025.COF");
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

// --from and --to in ISO 8601, with a time and a zone or none, give the series of the decimal
// years of the same instants, on both engines (the tables at the UTC day holding each).
TEST_F(SeriesMode, IsoDatesGiveTheSeriesOfTheSameInstants) {
    const struct {
        std::string Model, From, To, Step, DecimalFrom, DecimalTo;
    } kCases[] = {
        {"", "2025-07-02T14:00+02:00", "2026-07-02T12:00:00Z", "0.5", "2025.5", "2026.5"},
        {"--model WMMHR", "2025-01-01", "'2027-01-01 00:00'", "1", "2025", "2027"},
        {"--model WMM --year 2020", "2020-01-01T01:00+01:00", "2020-12-31T23:00-01:00", "0.25",
         "2020", "2021"},
        // 04:30 UTC on 3 July 2025, the day of 2025.5019; 3 July 2026, the day of 2026.5014.
        {"--tables --model IGRF --year 2025", "2025-07-02T23:30-05:00", "2026-07-03", "0.5",
         "2025.5019", "2026.5014"},
    };
    for (const auto& c : kCases) {
        const std::string at = " --lat 45 --lon -73 --step " + c.Step;
        const auto iso = Run(c.Model + " --series --from " + c.From + " --to " + c.To + at);
        const auto decimal =
            Run(c.Model + " --series --from " + c.DecimalFrom + " --to " + c.DecimalTo + at);
        ASSERT_EQ(iso.Exit, 0) << c.From << "\n" << iso.Err;
        ASSERT_EQ(decimal.Exit, 0) << c.DecimalFrom << "\n" << decimal.Err;
        EXPECT_GE(Lines(iso.Out).size(), 3u) << c.From;
        EXPECT_EQ(iso.Out, decimal.Out) << c.Model << " " << c.From;
    }
}

TEST_F(SeriesMode, AFromOrToThatDoesNotReadIsOneLineAndStatus2) {
    const struct {
        std::string Args, Says;
    } kCases[] = {
        {"--from 2025-06-15T25:00Z --to 2026", "--from '2025-06-15T25:00Z' holds the time '25:00'"},
        {"--from 2025 --to 2026-06-15T12:00+2:00x", "--to '2026-06-15T12:00+2:00x' holds the time "
                                                    "zone '+2:00x'"},
        {"--from 2025-02-30 --to 2026", "--from '2025-02-30' is not a date"},
        {"--from June --to 2026", "--from 'June' is neither a decimal year nor an ISO 8601 date"},
    };
    for (const auto& c : kCases) {
        const auto r = Run(c.Args + " --series --lat 45 --lon -73");
        EXPECT_EQ(r.Exit, 2) << c.Args;
        EXPECT_EQ(r.Out, "") << c.Args;
        EXPECT_EQ(r.Err.rfind("norvane-calc: " + c.Says, 0), 0u) << c.Args << "\n" << r.Err;
        EXPECT_EQ(Lines(r.Err).size(), 2u) << r.Err; // and the pointer to --help
    }
}

} // namespace
