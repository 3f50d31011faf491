// ordered_pool_test.cpp - RunInOrder: results in item order whatever the threads' pace, the
// window of items held, a failure in the work, and a consumer that stops the run.
#include "ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace norvane {
namespace {

// Items 0..count-1, each worked on for a pace that varies from item to item.
struct PoolRun {
    int Count;
    int Workers;
    int Window;
};

class RunInOrderTest : public testing::TestWithParam<PoolRun> {};

TEST_P(RunInOrderTest, ResultsComeInItemOrderWithinTheWindow) {
    const PoolRun r = GetParam();
    int next = 0;
    std::atomic<int> held{0}, mostHeld{0};
    std::vector<int> seen;
    std::vector<int> workerUsed(r.Workers, 0);
    const bool completed = RunInOrder<int, int>(
        r.Workers, r.Window,
        [&]() -> std::optional<int> {
            if (next == r.Count)
                return std::nullopt;
            const int now = ++held;
            for (int m = mostHeld; now > m && !mostHeld.compare_exchange_weak(m, now);)
                ;
            return next++;
        },
        [&](int worker, int& item) {
            ++workerUsed[worker]; // each worker index is used by one thread only
            std::this_thread::sleep_for(std::chrono::microseconds((item * 7919) % 300));
            return item * item;
        },
        [&](int& result) {
            --held;
            seen.push_back(result);
            return true;
        });
    EXPECT_TRUE(completed);
    ASSERT_EQ(static_cast<int>(seen.size()), r.Count);
    for (int i = 0; i < r.Count; ++i)
        ASSERT_EQ(seen[i], i * i) << "result " << i;
    EXPECT_LE(mostHeld.load(), std::max(r.Window, r.Workers));
    int used = 0;
    for (int n : workerUsed)
        used += n;
    EXPECT_EQ(used, r.Count);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunInOrderTest,
                         testing::Values(PoolRun{0, 4, 8}, PoolRun{1, 4, 8}, PoolRun{200, 1, 1},
                                         PoolRun{200, 3, 3}, PoolRun{500, 8, 32},
                                         PoolRun{100, 16, 4}));

TEST(RunInOrder, AFailureInTheWorkIsThrownInItsTurn) {
    int next = 0;
    std::vector<int> seen;
    EXPECT_THROW((RunInOrder<int, int>(
                     4, 8,
                     [&]() -> std::optional<int> {
                         return next < 100 ? std::optional<int>(next++) : std::nullopt;
                     },
                     [](int, int& item) {
                         if (item == 37)
                             throw std::runtime_error("item 37");
                         return item;
                     },
                     [&](int& result) {
                         seen.push_back(result);
                         return true;
                     })),
                 std::runtime_error);
    ASSERT_EQ(seen.size(), 37u); // every result before the failing item, in order
    EXPECT_EQ(seen.back(), 36);
}

TEST(RunInOrder, AConsumerThatSaysNoStopsTheRun) {
    int next = 0;
    int consumed = 0;
    const bool completed = RunInOrder<int, int>(
        4, 8,
        [&]() -> std::optional<int> {
            return next < 1000 ? std::optional<int>(next++) : std::nullopt;
        },
        [](int, int& item) { return item; },
        [&](int& result) {
            ++consumed;
            return result < 9;
        });
    EXPECT_FALSE(completed);
    EXPECT_EQ(consumed, 10);
    EXPECT_LE(next, 10 + 8); // no more than a window beyond the last consumed item was taken
}

} // namespace
} // namespace norvane
