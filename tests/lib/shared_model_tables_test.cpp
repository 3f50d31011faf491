// shared_model_tables_test.cpp - the states of one run read each model file once between them.
#include "call_arguments.h"
#include "model_call.h"
#include "model_fixture.h"
#include "real48.h"
#include "record_hex.h"
#include "scratch_files.h"
#include "shared_model_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace norvane {
namespace {

using test::Coefficient;
using test::Hex;
using test::ModelFixture;
using test::ModelText;
using test::Table;
using test::WriteFile;

const std::string kOld = ModelText({{Table::G, 1, 0, -30000}});
const std::string kNew = ModelText({{Table::G, 1, 0, -25000}, {Table::H, 1, 1, 5000}});

// The record's bytes, or its status alone when it is not '0'.
std::string Record(ModelCallState& state, const std::string& path) {
    TDateArg date{};
    std::strcpy(date.Text, "01/01/2000");
    TModelArg model{};
    std::memcpy(model.Text, path.data(), path.size());
    TFieldResult r;
    RunModelCall(state, r, date, test::R48(40), test::R48(20), test::R48(0), model);
    return r.Status == '0' ? Hex(r) : std::string(1, r.Status);
}

// A file rewritten after one state of a run read it: the run's other states take the tables
// read first, states outside the run read the new file.
TEST(SharedModelTables, AFileChangedDuringTheRunKeepsTheRunOnItsFirstReading) {
    const std::string path = ModelFixture(kOld);
    const std::string newPath = ModelFixture(kNew);
    ModelCallState alone;
    const std::string oldRecord = Record(alone, path);
    const std::string newRecord = Record(alone, newPath);
    ASSERT_NE(oldRecord, newRecord);

    auto run = std::make_shared<SharedModelTables>();
    ModelCallState first, second, outside;
    first.Shared = run;
    second.Shared = run;
    EXPECT_EQ(Record(first, path), oldRecord);
    WriteFile(path, kNew);
    EXPECT_EQ(Record(second, path), oldRecord);
    EXPECT_EQ(Record(outside, path), newRecord);

    ModelCallState nextRun;
    nextRun.Shared = std::make_shared<SharedModelTables>();
    EXPECT_EQ(Record(nextRun, path), newRecord);
}

// Each path keeps its own reading; a file that does not read is not kept, and a state reads it
// again once it does.
TEST(SharedModelTables, EachPathIsKeptOnceItReads) {
    const std::string a = ModelFixture(kOld);
    const std::string b = ModelFixture("not a model\r\n");
    auto run = std::make_shared<SharedModelTables>();
    ModelCallState first, second;
    first.Shared = run;
    second.Shared = run;
    const std::string aRecord = Record(first, a);
    EXPECT_EQ(Record(first, b), "2");
    WriteFile(b, kNew);
    const std::string bRecord = Record(second, b);
    EXPECT_NE(bRecord, aRecord);
    WriteFile(a, kNew);
    WriteFile(b, kOld);
    EXPECT_EQ(Record(second, a), aRecord);
    EXPECT_EQ(Record(first, b), bRecord);
}

} // namespace
} // namespace norvane
