// table_mode_test.cpp - norvane-calc --table end to end: the C header compiled as C99 and C++,
// its lookup against the model on the check grid, the worst error it reports recomputed, the
// step --max-error picks, JSON and CSV, and the refusals.
#include "magnetic_model.h"
#include "model_date.h"
#include "regional.h"
#include "run_command.h"
#include "scratch_disk.h"
#include "scratch_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using norvane::test::Contents;
using norvane::test::RunCommand;
namespace model = norvane::model;

const std::string kCalc = NORVANE_CALC;
const std::string kModels = NORVANE_MODELS_DIR;

// A scratch file's path; the scratch files go with the test program.
std::string Scratch(const std::string& name) {
    static const std::string directory = norvane::test::FreshDirectory();
    return directory + name;
}

double Wrapped(double d) {
    return d - 360.0 * std::floor((d + 180.0) / 360.0);
}

// The model itself on the 0.25-degree check grid: D, I, F, their rates and H, row by row.
struct Reference {
    std::vector<double> D, I, F, DDot, IDot, FDot, H;
};

Reference ModelOnCheckGrid(const std::string& file, const std::string& dateText) {
    const norvane::RegionalSettings settings;
    const auto m =
        model::OpenModel({model::Engine::FullDegree, kModels + "/" + file}, settings, 2026);
    std::string why;
    const auto date = model::ReadModelDate(dateText, settings, 2026, why);
    std::vector<double> longitudes;
    for (int c = 0; c <= 1440; ++c)
        longitudes.push_back(-180.0 + c * 0.25);
    const auto columns = m->Columns(longitudes);
    auto worker = m->NewWorker();
    std::vector<model::NodeResult> nodes(longitudes.size());
    Reference ref;
    for (int row = 0; row <= 720; ++row) {
        worker->Row(*columns, -90.0 + row * 0.25, 0, *date, nodes);
        for (const model::NodeResult& n : nodes) {
            const auto& e = n.Elements;
            ref.D.push_back(e.D);
            ref.I.push_back(e.I);
            ref.F.push_back(e.F);
            ref.H.push_back(e.H);
            // The rates from the vectors' own, as the full degree gives them.
            const double h2 = e.X * e.X + e.Y * e.Y;
            const double hDot = (e.X * n.XDot + e.Y * n.YDot) / e.H;
            ref.DDot.push_back((e.X * n.YDot - e.Y * n.XDot) / h2 * 180.0 / M_PI);
            ref.IDot.push_back((e.H * n.ZDot - e.Z * hDot) / (e.F * e.F) * 180.0 / M_PI);
            ref.FDot.push_back((e.X * n.XDot + e.Y * n.YDot + e.Z * n.ZDot) / e.F);
        }
    }
    return ref;
}

// The header's lookups at every node of the check grid, from a program compiled with compiler.
std::vector<double> LookupsOfCompiled(const std::string& compiler, const std::string& language,
                                      const std::string& header, const std::string& name) {
    const std::string source = Scratch(name + ".src");
    std::ofstream(source) << "#include \"" << header << "\"\n"
                          << "#include <stdio.h>\n"
                             "int main(void) {\n"
                             "    int row, column;\n"
                             "    for (row = 0; row <= 720; ++row)\n"
                             "        for (column = 0; column <= 1440; ++column) {\n"
                             "            const double lat = -90.0 + row * 0.25;\n"
                             "            const double lon = -180.0 + column * 0.25;\n"
                             "            double v[6];\n"
                             "            v[0] = norvane_table_D_at(lat, lon);\n"
                             "            v[1] = norvane_table_I_at(lat, lon);\n"
                             "            v[2] = norvane_table_F_at(lat, lon);\n"
                             "            v[3] = norvane_table_dD_dt_at(lat, lon);\n"
                             "            v[4] = norvane_table_dI_dt_at(lat, lon);\n"
                             "            v[5] = norvane_table_dF_dt_at(lat, lon);\n"
                             "            if (fwrite(v, sizeof v[0], 6, stdout) != 6)\n"
                             "                return 1;\n"
                             "        }\n"
                             "    return 0;\n"
                             "}\n";
    const std::string program = Scratch(name);
    const auto built = RunCommand(
        compiler + " -x " + language + " " + (language == "c" ? "-std=c99" : "-std=c++17") +
        " -Wall -Wextra -pedantic -Werror -O1 -o " + program + " " + source + " -lm 2>&1");
    EXPECT_EQ(built.Exit, 0) << built.Out;
    const std::string out = Scratch(name + ".out");
    EXPECT_EQ(RunCommand(program + " > " + out).Exit, 0);
    const std::string bytes = Contents(out);
    std::vector<double> values(bytes.size() / sizeof(double));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
}

TEST(Table, TheHeaderCompilesAndItsReportedErrorIsTheTrueWorst) {
    const std::string header = Scratch("wmm.h");
    const std::string json = Scratch("wmm.json");
    const std::string args = " --table --coefficients WMM2025.COF --date 2026-01-01 --rates "
                             "--step 5 -o ";
    ASSERT_EQ(RunCommand(kCalc + args + header).Exit, 0);
    ASSERT_EQ(RunCommand(kCalc + args + json).Exit, 0);
    const auto reported = nlohmann::json::parse(Contents(json));
    EXPECT_EQ(reported["grid"]["rows"], 37);
    EXPECT_EQ(reported["grid"]["columns"], 73);
    EXPECT_EQ(reported["model"]["name"], "WMM-2025");

    const std::vector<double> c = LookupsOfCompiled(NORVANE_C_COMPILER, "c", header, "c99");
    const std::vector<double> cxx = LookupsOfCompiled(NORVANE_CXX_COMPILER, "c++", header, "cxx");
    ASSERT_EQ(c.size(), 721u * 1441u * 6u);
    EXPECT_EQ(c, cxx);

    const Reference ref = ModelOnCheckGrid("WMM2025.COF", "2026-01-01");
    const std::vector<double>* want[6] = {&ref.D, &ref.I, &ref.F, &ref.DDot, &ref.IDot, &ref.FDot};
    const char* names[6] = {"D", "I", "F", "dD_dt", "dI_dt", "dF_dt"};
    for (int k = 0; k < 6; ++k) {
        double worst = 0;
        std::size_t where = 0;
        for (std::size_t i = 0; i < ref.H.size(); ++i) {
            if (ref.H[i] < 2000)
                continue;
            const double d = c[i * 6 + k] - (*want[k])[i];
            const double error = k == 0 ? std::fabs(Wrapped(d)) : std::fabs(d);
            if (error > worst) {
                worst = error;
                where = i;
            }
        }
        const auto& e = reported["elements"][names[k]]["worst_error"];
        EXPECT_NEAR(e["value"].get<double>(), worst, 1e-9 * (1 + worst)) << names[k];
        EXPECT_EQ(e["latitude"].get<double>(), -90.0 + static_cast<double>(where / 1441) * 0.25)
            << names[k];
        EXPECT_EQ(e["longitude"].get<double>(), -180.0 + static_cast<double>(where % 1441) * 0.25)
            << names[k];
    }
    // At the nodes the lookup gives the node's value, the model's within the scale's rounding.
    for (std::size_t row = 0; row <= 720; row += 20)
        for (std::size_t column = 0; column <= 1440; column += 20) {
            const std::size_t i = row * 1441 + column;
            EXPECT_NEAR(Wrapped(c[i * 6] - ref.D[i]), 0, 0.5e-4 + 1e-12) << row << " " << column;
            EXPECT_NEAR(c[i * 6 + 2], ref.F[i], 0.05 + 1e-9);
        }
}

TEST(Table, MaxErrorPicksTheCoarsestStepThatMeetsIt) {
    const std::string json = Scratch("picked.json");
    ASSERT_EQ(RunCommand(kCalc +
                         " --table --coefficients WMM2025.COF --date 2026-01-01 "
                         "--max-error 0.5 -o " +
                         json)
                  .Exit,
              0);
    const auto picked = nlohmann::json::parse(Contents(json));
    const double step = picked["grid"]["step"].get<double>();
    EXPECT_LE(picked["elements"]["D"]["worst_error"]["value"].get<double>(), 0.5);
    EXPECT_LE(picked["elements"]["I"]["worst_error"]["value"].get<double>(), 0.5);
    // The next coarser step (the steps are the multiples of 0.25 that divide 180) fails it.
    double coarser = 0;
    for (int quarters = static_cast<int>(step * 4) + 1; quarters <= 180; ++quarters)
        if (720 % quarters == 0) {
            coarser = quarters / 4.0;
            break;
        }
    ASSERT_GT(coarser, 0);
    const std::string next = Scratch("coarser.json");
    char stepText[32];
    std::snprintf(stepText, sizeof stepText, "%g", coarser);
    ASSERT_EQ(RunCommand(kCalc + " --table --coefficients WMM2025.COF --date 2026-01-01 --step " +
                         stepText + " -o " + next)
                  .Exit,
              0);
    const auto worse = nlohmann::json::parse(Contents(next));
    EXPECT_GT(std::max(worse["elements"]["D"]["worst_error"]["value"].get<double>(),
                       worse["elements"]["I"]["worst_error"]["value"].get<double>()),
              0.5);
}

TEST(Table, CsvHoldsTheNodesValuesOfTheLibrarysTables) {
    const std::string csv = Scratch("igrf.csv");
    const std::string json = Scratch("igrf.json");
    const std::string args =
        " --table --tables --model IGRF --year 2025 --date 2025-06-15 --step 30 -o ";
    ASSERT_EQ(RunCommand(kCalc + args + csv).Exit, 0);
    ASSERT_EQ(RunCommand(kCalc + args + json).Exit, 0);
    const auto j = nlohmann::json::parse(Contents(json));
    EXPECT_EQ(j["model"]["file"], "IGRF2025.MD");
    std::istringstream lines(Contents(csv));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "latitude,longitude,D,I,F");
    int count = 0;
    while (std::getline(lines, line)) {
        const int row = count / 13, column = count % 13;
        double lat = 0, lon = 0, d = 0, i = 0, f = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf", &lat, &lon, &d, &i, &f), 5);
        EXPECT_EQ(lat, -90.0 + row * 30);
        EXPECT_EQ(lon, -180.0 + column * 30);
        EXPECT_NEAR(d, j["elements"]["D"]["values"][row][column].get<int>() * 1e-4, 1e-9);
        EXPECT_NEAR(f, j["elements"]["F"]["values"][row][column].get<int>() * 0.1, 1e-9);
        ++count;
    }
    EXPECT_EQ(count, 7 * 13);
    // 45.5 N, 73.6 W is no node; the point's own D lies within the table's worst error.
    const auto point = RunCommand(
        kCalc + " --tables --model IGRF --year 2025 --date 2025-06-15 --lat 60 --lon -90 "
                "--json");
    const double d = nlohmann::json::parse(point.Out)["D"].get<double>();
    EXPECT_NEAR(d, j["elements"]["D"]["values"][5][3].get<int>() * 1e-4, 0.5e-4 + 1e-9);
}

TEST(Table, RefusesWhatItCannotWrite) {
    struct Case {
        std::string Args;
        const char* Says;
    };
    const Case cases[] = {
        {"--table --step 7 -o t.h", "--step must divide 180 degrees in whole multiples of 0.25"},
        {"--table --step 0.1 -o t.h", "--step must divide 180 degrees"},
        {"--table --step 0 -o t.h", "--step must divide 180 degrees"},
        {"--table --max-error 1 --step 10 -o t.h", "not with --step"},
        {"--table --max-error 0 -o t.h", "--max-error must be a number of degrees above 0"},
        {"--table -o t.txt", "a C header (.h), JSON (.json) or CSV (.csv)"},
        {"--table", "--table needs -o FILE"},
        {"--grid --rates -o g.csv", "--rates applies to --table only"},
    };
    for (const Case& c : cases) {
        const auto r = RunCommand(kCalc + " " + c.Args + " 2>&1");
        EXPECT_EQ(r.Exit, 2) << c.Args;
        EXPECT_NE(r.Out.find(c.Says), std::string::npos) << c.Args << ": " << r.Out;
    }
}

} // namespace
