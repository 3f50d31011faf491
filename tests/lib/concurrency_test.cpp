// concurrency_test.cpp - ZELKORC called from several threads at once gives every caller the
// record it would get from the same call made alone.
#include "call_arguments.h"
#include "model_fixture.h"
#include "record_hex.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace norvane {
namespace {

using test::ModelFixture;
using test::ModelText;
using test::Table;

struct Request {
    std::string Path;
    const char* Date;
    double Latitude, Longitude, Elevation;
};

// The status and, after "0", the whole record: a failed call leaves the values as they were.
std::string Record(const Request& r) {
    TDateArg date{};
    TModelArg model{};
    std::strncpy(date.Text, r.Date, sizeof date.Text - 1);
    std::strncpy(model.Text, r.Path.c_str(), sizeof model.Text - 1);
    const TFieldResult record =
        ZELKORC(date, test::R48(r.Latitude), test::R48(r.Longitude), test::R48(r.Elevation), model);
    return record.Status == '0' ? test::Hex(record) : std::string(1, record.Status);
}

constexpr int kThreads = 8;
constexpr int kCallsPerThread = 150;

// Each thread makes its own run of calls; every record must equal the one the same request
// gave when the calls were made one after another.
void ExpectRecordsAsIfAlone(const std::vector<Request>& requests) {
    std::vector<std::string> alone;
    for (const Request& r : requests)
        alone.push_back(Record(r));
    const auto requestOf = [&](int thread, int call) {
        return static_cast<std::size_t>(thread * 7 + call) % requests.size();
    };
    std::vector<std::vector<std::string>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int c = 0; c < kCallsPerThread; ++c)
                got[t].push_back(Record(requests[requestOf(t, c)]));
        });
    for (std::thread& thread : threads)
        thread.join();
    int wrong = 0;
    for (int t = 0; t < kThreads; ++t)
        for (int c = 0; c < kCallsPerThread; ++c)
            wrong += got[t][c] != alone[requestOf(t, c)];
    EXPECT_EQ(wrong, 0) << "of " << kThreads * kCallsPerThread << " records";
}

TEST(Concurrency, ThreadsWithDifferentModelFilesGetTheirOwnRecords) {
    const std::string a = ModelFixture(ModelText({{Table::G, 1, 0, -30000}}));
    const std::string b = ModelFixture(ModelText({{Table::G, 1, 0, -25000},
                                                  {Table::G, 1, 1, -2000},
                                                  {Table::H, 1, 1, 5000},
                                                  {Table::GDot, 1, 1, 20}}));
    const std::string c =
        ModelFixture(ModelText({{Table::G, 2, 0, -2000}, {Table::HDot, 2, 2, -30}}), "C2005.MD");
    const std::string unreadable = ModelFixture("not a model file\r\n");
    const std::string missing = test::FreshDirectory() + "NONE2000.MD";
    ExpectRecordsAsIfAlone({
        {a, "07/01/2000", 45, 10, 0},
        {b, "07/01/2003", -30, 100, 5},
        {c, "01/01/2005", 10, -60, 100},
        {missing, "07/01/2000", 45, 10, 0},
        {b, "02/30/2000", 1, 1, 0},
        {a, "12/31/1999", 80, -170, 0},
        {unreadable, "07/01/2000", 0, 0, 0},
        {c, "06/15/2007", -89, 0, 500},
    });
}

TEST(Concurrency, ThreadsWithOneModelFileGetTheirOwnRecords) {
    const std::string a = ModelFixture(ModelText({{Table::G, 1, 0, -29404.8},
                                                  {Table::G, 1, 1, -1450.7},
                                                  {Table::H, 1, 1, 4652.9},
                                                  {Table::GDot, 1, 0, 6.7}}));
    ExpectRecordsAsIfAlone({
        {a, "07/01/2000", 48.5, -123.25, 1},
        {a, "01/01/2001", -45, 170, 0},
        {a, "7/1", 0, 0, 0},
        {a, "13/01/2000", 10, 10, 10},
        {a, "03/01/2002", 60, -20, 300},
    });
}

} // namespace
} // namespace norvane
