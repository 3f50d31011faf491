// usable_cores_test.cpp - the default thread count follows the cores the thread may run on.
#include "usable_cores.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace {

// Held to one core, then to two (where the machine has them), the count follows; the thread's
// own cores are given back at the end.
TEST(UsableCores, FollowsTheThreadsAffinity) {
    cpu_set_t own;
    CPU_ZERO(&own);
    ASSERT_EQ(::sched_getaffinity(0, sizeof own, &own), 0);
    EXPECT_EQ(norvane::UsableCores(), CPU_COUNT(&own));
    int firstTwo[2] = {-1, -1}, found = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && found < 2; ++cpu)
        if (CPU_ISSET(cpu, &own))
            firstTwo[found++] = cpu;
    for (int count = 1; count <= found; ++count) {
        cpu_set_t held;
        CPU_ZERO(&held);
        for (int i = 0; i < count; ++i)
            CPU_SET(firstTwo[i], &held);
        ASSERT_EQ(::sched_setaffinity(0, sizeof held, &held), 0);
        EXPECT_EQ(norvane::UsableCores(), count);
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof own, &own), 0);
}

} // namespace
