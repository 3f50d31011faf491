// grid_rows_test.cpp - rows computed on several threads reach the consumer whole and in order.
#include "grid_rows.h"

#include "real48.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace norvane::gis;
using norvane::Store;
using norvane::Widen;

// A record that names its node: the latitude in BX, the longitude in BY.
TFieldResult NodeRecord(Real48 latitude, Real48 longitude) {
    TFieldResult r{};
    r.Status = '0';
    r.BX = latitude;
    r.BY = longitude;
    return r;
}

GridLayout Layout(int columns, int rows) {
    GridLayout layout;
    layout.Step = 0.5;
    layout.FirstLonIndex = 350; // 175 E, so the row runs on past 180
    layout.FirstLatIndex = 20;
    layout.Columns = columns;
    layout.Rows = rows;
    return layout;
}

class RowOrder : public testing::TestWithParam<int> {};

TEST_P(RowOrder, EveryRowArrivesOnceInOrderWithItsNodes) {
    const int jobs = GetParam();
    const GridLayout layout = Layout(23, 41);
    std::atomic<int> evaluators = 0;
    std::mutex threadsMutex;
    std::set<std::thread::id> threads;
    const EvaluatorFactory factory = [&]() -> NodeEvaluator {
        ++evaluators;
        // Each evaluator is used by one thread only.
        return [&, owner = std::thread::id()](Real48 lat, Real48 lon) mutable {
            if (owner == std::thread::id())
                owner = std::this_thread::get_id();
            EXPECT_EQ(owner, std::this_thread::get_id());
            std::lock_guard lock(threadsMutex);
            threads.insert(owner);
            return NodeRecord(lat, lon);
        };
    };
    int expectedRow = 0;
    const bool completed =
        ComputeRows(layout, factory, jobs, [&](int row, std::span<const TFieldResult> records) {
            ASSERT_EQ(row, expectedRow++);
            ASSERT_EQ(records.size(), 23u);
            for (int c = 0; c < layout.Columns; ++c) {
                EXPECT_EQ(Widen(records[c].BX), Widen(Store(layout.Latitude(row))));
                EXPECT_EQ(Widen(records[c].BY),
                          Widen(Store(WrappedLongitude(layout.Longitude(c)))));
            }
        });
    EXPECT_TRUE(completed);
    EXPECT_EQ(expectedRow, layout.Rows);
    EXPECT_EQ(evaluators, jobs);
    EXPECT_LE(static_cast<int>(threads.size()), jobs);
}

INSTANTIATE_TEST_SUITE_P(Jobs, RowOrder, testing::Values(1, 2, 7));

TEST(RowRun, LongitudesPast180AreAskedForWithinTheRange) {
    const GridLayout layout = Layout(23, 1);
    ComputeRows(
        layout, [] { return NodeEvaluator(NodeRecord); }, 1,
        [&](int, std::span<const TFieldResult> records) {
            EXPECT_EQ(Widen(records[0].BY), 175);
            EXPECT_EQ(Widen(records[10].BY), 180); // 180 itself stays
            EXPECT_EQ(Widen(records[9].BY), 179.5L);
            EXPECT_EQ(Widen(records[11].BY), -179.5L);
        });
}

TEST(RowRun, ProgressCanStopTheRunAtAnyJobCount) {
    for (const int jobs : {1, 4}) {
        int consumed = 0;
        const bool completed = ComputeRows(
            Layout(5, 100), [] { return NodeEvaluator(NodeRecord); }, jobs,
            [&](int, std::span<const TFieldResult>) { ++consumed; },
            [](int rowsDone) { return rowsDone < 10; });
        EXPECT_FALSE(completed) << jobs;
        EXPECT_EQ(consumed, 10) << jobs;
    }
}

TEST(RowRun, AConsumerThatThrowsEndsTheRunAndItsThreads) {
    EXPECT_THROW(ComputeRows(
                     Layout(5, 100), [] { return NodeEvaluator(NodeRecord); }, 4,
                     [&](int row, std::span<const TFieldResult>) {
                         if (row == 3)
                             throw std::runtime_error("disk full");
                     }),
                 std::runtime_error);
}

// Prepared rows: each row's records are turned into what the consumer takes on the thread that
// computed them (here the row's index and the thread), and arrive whole and in order; progress
// stops them as it stops ComputeRows.
TEST(PreparedRows, PreparedOnTheWorkersAndHandedOnInOrder) {
    const GridLayout layout = Layout(7, 60);
    struct Prepared {
        int Row = -1;
        double FirstLatitude = 0;
        std::thread::id Thread;
    };
    for (const int jobs : {1, 3}) {
        const RowEvaluatorFactory rows = [&]() -> RowEvaluator {
            return [&](int row, std::span<TFieldResult> records) {
                ASSERT_EQ(records.size(), 7u);
                for (int c = 0; c < layout.Columns; ++c)
                    records[c] = NodeRecord(Store(layout.Latitude(row)),
                                            Store(WrappedLongitude(layout.Longitude(c))));
            };
        };
        int expectedRow = 0;
        std::set<std::thread::id> threads;
        const bool completed = ComputePreparedRows<Prepared>(
            layout, rows, jobs,
            [](int row, std::span<const TFieldResult> records, Prepared& out) {
                out.Row = row;
                out.FirstLatitude = static_cast<double>(Widen(records[0].BX));
                out.Thread = std::this_thread::get_id();
            },
            [&](int row, Prepared& prepared) {
                EXPECT_EQ(row, expectedRow++);
                EXPECT_EQ(prepared.Row, row);
                EXPECT_EQ(prepared.FirstLatitude, Widen(Store(layout.Latitude(row))));
                threads.insert(prepared.Thread);
            });
        EXPECT_TRUE(completed);
        EXPECT_EQ(expectedRow, layout.Rows);
        if (jobs == 1)
            EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
        else
            EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << "prepared by the workers";
        int consumed = 0;
        EXPECT_FALSE(ComputePreparedRows<Prepared>(
            layout, rows, jobs, [](int, std::span<const TFieldResult>, Prepared&) {},
            [&](int, Prepared&) { ++consumed; }, [](int rowsDone) { return rowsDone < 10; }));
        EXPECT_EQ(consumed, 10) << jobs;
    }
}

} // namespace
