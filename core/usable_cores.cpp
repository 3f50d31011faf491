// usable_cores.cpp - how many cores the program may run its threads on.
#include "usable_cores.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace norvane {

int UsableCores() noexcept {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace norvane
