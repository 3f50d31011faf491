// current_year_test.cpp - the remembered local year against localtime_r, across year boundaries.
#include "current_year.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace norvane {
namespace {

int LibraryYear(std::time_t moment) {
    std::tm local;
    return localtime_r(&moment, &local) == nullptr ? 0 : local.tm_year + 1900;
}

// The moment of a local date and time.
std::time_t Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class YearClockTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        setenv("TZ", GetParam(), 1);
        tzset();
    }
    void TearDown() override {
        unsetenv("TZ");
        tzset();
    }
};

// One clock asked in turn about moments that pass boundaries forwards and backwards, with summer
// time in force when it first learns the year: each answer is localtime_r's.
TEST_P(YearClockTest, FollowsTheLocalYear) {
    YearClock clock;
    const std::time_t moments[] = {
        Local(2025, 7, 1, 12, 0, 0),     // learns 2025 in summer time
        Local(2025, 12, 31, 23, 59, 59), // the last second of the year
        Local(2026, 1, 1, 0, 0, 0),      // the clock passes the boundary
        Local(2026, 1, 1, 0, 0, 1),
        Local(2025, 12, 31, 23, 59, 59), // and is set back
        Local(2025, 1, 1, 0, 0, 0),
        Local(2024, 12, 31, 23, 59, 59),
        Local(2011, 12, 31, 12, 0, 0), // Apia skipped 30 December 2011
        Local(2012, 1, 1, 0, 0, 0),
        Local(1969, 12, 31, 23, 59, 59), // before the epoch of time_t
        Local(9999, 12, 31, 23, 59, 59),
        Local(10000, 1, 1, 0, 0, 0),
    };
    for (const std::time_t moment : moments)
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(clock.YearAt(moment), LibraryYear(moment)) << moment << " in " << GetParam();
    EXPECT_EQ(clock.Current(), LibraryYear(std::time(nullptr)));
}

// Threads that ask about both sides of a boundary at once never see a span torn between two years.
TEST_P(YearClockTest, ThreadsSeeWholeSpans) {
    YearClock clock;
    const std::time_t last = Local(2030, 12, 31, 23, 59, 59), next = last + 1;
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5000; ++i) {
                const std::time_t moment = (i + t) % 2 ? last : next;
                wrong[t] += clock.YearAt(moment) != (moment == last ? 2030 : 2031);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

INSTANTIATE_TEST_SUITE_P(Zones, YearClockTest,
                         ::testing::Values("UTC", "America/New_York", "Pacific/Apia",
                                           "Australia/Lord_Howe"));

} // namespace
} // namespace norvane
