// model_rows_test.cpp - the row engine against the model call: whole records, byte for byte, on
// grids over every shipped model, heights from -100 to 1000 km and dates across each epoch, and
// rows that fail as a whole or node by node.
//
// The grids' step in degrees is finer in a plain build than under the sanitizers, to keep the run
// short; the environment variable NORVANE_ROW_STEP sets another for a long run (0.4 compares
// 12.3 million nodes in about a minute).
#include "model_call.h"
#include "model_fixture.h"
#include "model_rows.h"
#include "real48.h"
#include "record_hex.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifndef NORVANE_TEST_MODEL_DIR
#error "NORVANE_TEST_MODEL_DIR must name the directory of the shipped model files"
#endif
#ifndef NORVANE_ROW_STEP
#define NORVANE_ROW_STEP 7.5
#endif

namespace norvane {
namespace {

TDateArg DateArg(const std::string& text) {
    TDateArg arg{};
    std::memcpy(arg.Text, text.data(), std::min(text.size(), sizeof arg.Text - 1));
    return arg;
}

TModelArg ModelArg(const std::string& path) {
    TModelArg arg{};
    std::memcpy(arg.Text, path.data(), std::min(path.size(), sizeof arg.Text - 1));
    return arg;
}

double RowStep() {
    if (const char* step = std::getenv("NORVANE_ROW_STEP"))
        return std::atof(step);
    return NORVANE_ROW_STEP;
}

std::vector<std::string> ShippedModels() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(NORVANE_TEST_MODEL_DIR))
        if (entry.path().extension() == ".MD")
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The grid's longitudes west to east, with 0 and both ends of the range among them.
std::vector<Real48> Longitudes(double step) {
    std::vector<Real48> out;
    for (double lon = -180; lon <= 180; lon += step)
        out.push_back(Store(lon));
    out.push_back(Store(0.1234567));
    out.push_back(Store(-1e-9));
    return out;
}

// The latitudes north to south, the poles and 0 among them.
std::vector<Real48> Latitudes(double step) {
    std::vector<Real48> out;
    for (double lat = 90; lat >= -90; lat -= step)
        out.push_back(Store(lat));
    out.push_back(Store(89.99999));
    return out;
}

// One row of a grid on the row engine and node by node on RunModelCall, each on a state of its
// own that earlier rows used, from records filled with the same bytes. Returns the number of
// records that differ, reporting the first few.
struct RowCheck {
    ModelCallState RowState, CallState;
    std::vector<TFieldResult> Rows, Calls;
    int Reported = 0;

    long long Compare(const ModelColumns& columns, const std::vector<Real48>& longitudes,
                      const std::string& date, Real48 latitude, Real48 elevation,
                      const std::string& path, unsigned char fill) {
        Rows.assign(longitudes.size(), {});
        Calls.assign(longitudes.size(), {});
        std::memset(Rows.data(), fill, Rows.size() * sizeof(TFieldResult));
        std::memset(Calls.data(), fill, Calls.size() * sizeof(TFieldResult));
        const TDateArg dateArg = DateArg(date);
        const TModelArg modelArg = ModelArg(path);
        RunModelRow(RowState, columns, dateArg, latitude, elevation, modelArg, Rows);
        for (std::size_t i = 0; i < longitudes.size(); ++i)
            RunModelCall(CallState, Calls[i], dateArg, latitude, longitudes[i], elevation,
                         modelArg);
        long long differ = 0;
        for (std::size_t i = 0; i < longitudes.size(); ++i)
            if (std::memcmp(&Rows[i], &Calls[i], sizeof(TFieldResult)) != 0) {
                ++differ;
                if (Reported++ < 5)
                    ADD_FAILURE() << path << " " << date << " lat " << Widen(latitude) << " lon "
                                  << Widen(longitudes[i]) << " elev " << Widen(elevation)
                                  << "\n  row  " << test::Hex(Rows[i]) << "\n  call "
                                  << test::Hex(Calls[i]);
            }
        return differ;
    }
};

TEST(ModelRows, SameRecordsAsTheCallOverEveryShippedModel) {
    const std::vector<std::string> models = ShippedModels();
    ASSERT_FALSE(models.empty()) << "no model files in " << NORVANE_TEST_MODEL_DIR;
    const double step = RowStep();
    ASSERT_GT(step, 0.01);
    const std::vector<Real48> longitudes = Longitudes(step);
    const std::vector<Real48> latitudes = Latitudes(step);
    const ModelColumns columns(longitudes);
    ASSERT_EQ(columns.Size(), longitudes.size());
    // Dates from the epoch's first day to beyond its five years, and heights over the range;
    // each model takes them in turn, so that every pairing comes up across the models.
    const char* const dates[] = {"01/01/", "07/02/", "12/31/", "03/15/", "06/30/"};
    const int yearsOn[] = {0, 1, 2, 4, 6};
    const double heights[] = {-100, 0, 0.5, 350, 999.75, 1000};
    RowCheck check;
    long long differ = 0, nodes = 0;
    for (std::size_t k = 0; k < models.size(); ++k) {
        const int epoch = std::stoi(models[k].substr(models[k].size() - 7, 4));
        for (int pass = 0; pass < 2; ++pass) {
            const std::size_t turn = 2 * k + static_cast<std::size_t>(pass);
            const std::string date =
                dates[turn % 5] + std::to_string(epoch + yearsOn[(turn / 5 + turn) % 5]);
            const Real48 elevation = Store(heights[turn % 6]);
            for (std::size_t r = 0; r < latitudes.size(); ++r) {
                differ += check.Compare(columns, longitudes, date, latitudes[r], elevation,
                                        models[k], static_cast<unsigned char>(turn + r));
                nodes += static_cast<long long>(longitudes.size());
            }
        }
    }
    EXPECT_EQ(differ, 0);
    std::printf("row engine: %lld of %lld records differ\n", differ, nodes);
}

// Rows that fail as a whole (no file, an unreadable file, an unreadable date), rows whose
// geometry degenerates or whose totals leave the Real48 range node by node, and a change of model
// file between rows: the same records, and only Status written where the call writes only it.
TEST(ModelRows, FailingRowsAndModelChanges) {
    const std::string dir = test::FreshDirectory();
    const std::string good = test::ModelFixture(
        test::ModelText({{test::Table::G, 1, 0, -30000}, {test::Table::H, 2, 1, 400}}));
    test::WriteFile(dir + "BAD2000.MD", "not a model file\n");
    const std::string igrf = std::string(NORVANE_TEST_MODEL_DIR) + "/IGRF2025.MD";
    const std::vector<Real48> longitudes = Longitudes(45);
    const ModelColumns columns(longitudes);
    const struct {
        std::string Path, Date;
        double Latitude, Elevation;
    } rows[] = {
        {dir + "NONE2000.MD", "01/01/2000", 10, 0},
        {good, "01/01/2000", 10, 0},
        {dir + "BAD2000.MD", "01/01/2000", 10, 0}, // the loaded tables stay
        {good, "02/30/2000", 10, 0},
        {good, "", 10, 0},
        {igrf, "06/15/2025", 0, 0}, // a new model between rows
        {good, "06/15/2003", -90, -6356.775},
        {igrf, "06/15/2025", 45, -6371.2},
        {igrf, "06/15/2025", 0, -6378.16},
        {igrf, "06/15/2025", 30, -6370}, // totals beyond the Real48 range at some nodes
        {igrf, "06/15/2025", 30, 1e30},
        {igrf, "06/15/2025", 90, -6356.7},
        {dir, "06/15/2025", 30, 0}, // a directory
    };
    RowCheck check;
    long long differ = 0;
    std::string statuses;
    for (const auto& row : rows)
        for (const unsigned char fill : {0x00, 0xA5}) {
            differ += check.Compare(columns, longitudes, row.Date, Store(row.Latitude),
                                    Store(row.Elevation), row.Path, fill);
            for (const TFieldResult& record : check.Rows)
                if (statuses.find(record.Status) == std::string::npos)
                    statuses += record.Status;
        }
    EXPECT_EQ(differ, 0);
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, "01239"); // the rows above give every status
    // Status alone is written on a failed row.
    std::vector<TFieldResult> records(longitudes.size());
    std::memset(records.data(), 0x5A, records.size() * sizeof(TFieldResult));
    RunModelRow(check.RowState, columns, DateArg("01/01/2000"), Store(10), Store(0),
                ModelArg(dir + "NONE2000.MD"), records);
    for (const TFieldResult& record : records) {
        EXPECT_EQ(record.Status, '1');
        EXPECT_EQ(record.BX.Bytes[0], 0x5A);
    }
    // Records beyond the columns are left alone.
    std::vector<TFieldResult> more(longitudes.size() + 2);
    std::memset(more.data(), 0x5A, more.size() * sizeof(TFieldResult));
    RunModelRow(check.RowState, columns, DateArg("01/01/2000"), Store(10), Store(0), ModelArg(good),
                more);
    EXPECT_EQ(more[longitudes.size() - 1].Status, '0');
    EXPECT_EQ(more[longitudes.size()].Status, 0x5A);
}

} // namespace
} // namespace norvane
