// current_year.cpp - the calendar year of the local clock, worked out once a year.
#include "current_year.h"

namespace norvane {

namespace {

// The moment local midnight opens 1 January of year, or -1 when mktime cannot tell.
std::time_t StartOfYear(int year) noexcept {
    std::tm start{};
    start.tm_year = year - 1900;
    start.tm_mday = 1;
    start.tm_isdst = -1;
    return std::mktime(&start);
}

// The local year of a moment, or 0 when localtime_r fails.
int LocalYear(std::time_t moment) noexcept {
    std::tm local;
    return localtime_r(&moment, &local) == nullptr ? 0 : local.tm_year + 1900;
}

} // namespace

int YearClock::YearAt(std::time_t now) noexcept {
    // The span's values are read with acquire: one that a writer stored comes with that
    // writer's odd sequence, so the second read of the sequence then differs from the first.
    const unsigned before = Sequence.load(std::memory_order_acquire);
    if ((before & 1) == 0) {
        const long long first = First.load(std::memory_order_acquire);
        const long long end = End.load(std::memory_order_acquire);
        const int year = Year.load(std::memory_order_acquire);
        if (Sequence.load(std::memory_order_relaxed) == before && now >= first && now < end)
            return year;
    }
    return Refresh(now);
}

int YearClock::Refresh(std::time_t now) noexcept {
    const int year = LocalYear(now);
    if (year == 0)
        return 0;
    // The span is kept only when mktime knows both of its ends, they hold now, and localtime_r
    // puts their first and last moments in the year too: where a time zone's rules make the
    // boundaries doubtful, every moment is answered by localtime_r, as before.
    const std::time_t first = StartOfYear(year);
    const std::time_t end = StartOfYear(year + 1);
    if (first == -1 || end == -1 || !(first <= now && now < end) || LocalYear(first) != year ||
        LocalYear(end - 1) != year)
        return year;
    const std::lock_guard<std::mutex> lock(Writer);
    const unsigned sequence = Sequence.load(std::memory_order_relaxed);
    Sequence.store(sequence + 1, std::memory_order_relaxed);
    // Released, so that a reader that sees one of these values sees the odd sequence before it.
    First.store(first, std::memory_order_release);
    End.store(end, std::memory_order_release);
    Year.store(year, std::memory_order_release);
    Sequence.store(sequence + 2, std::memory_order_release);
    return year;
}

int CurrentYear() noexcept {
    static YearClock clock;
    return clock.Current();
}

} // namespace norvane
