// usable_cores.h - how many cores the program may run its threads on.
#pragma once

namespace norvane {

// The cores the calling thread may run on (its affinity: taskset, a container's cpuset), at
// least 1; std::thread::hardware_concurrency when the system does not tell. The default number of
// threads of a run, so that a program held to two cores starts two workers, not one a core of
// the machine.
int UsableCores() noexcept;

} // namespace norvane
