// current_year.h - the calendar year of the local clock, worked out once a year.
#pragma once

#include <atomic>
#include <ctime>
#include <mutex>

namespace norvane {

// The year of a moment in local time, remembered with the span of moments it covers: a moment
// inside the span takes the remembered year without asking the C library (whose localtime_r
// takes a process-wide lock on every call), one outside it (the clock passed the next year
// boundary, or was set back) works the year and its span out again. Safe to call from several
// threads at once; readers take no lock.
class YearClock {
  public:
    // The year of now in local time, as localtime_r gives it; 0 when localtime_r fails.
    int YearAt(std::time_t now) noexcept;

    // The year of the current moment.
    int Current() noexcept { return YearAt(std::time(nullptr)); }

  private:
    // A sequence lock over the span: odd while a writer changes it.
    std::atomic<unsigned> Sequence{0};
    // The year of every moment from First up to, but not including, End; empty at the start.
    std::atomic<long long> First{0};
    std::atomic<long long> End{0};
    std::atomic<int> Year{0};
    std::mutex Writer;

    int Refresh(std::time_t now) noexcept;
};

// The year of the current moment on the library's one clock.
int CurrentYear() noexcept;

} // namespace norvane
