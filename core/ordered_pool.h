// ordered_pool.h - work on a stream of items on several threads, the results handed on in order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace norvane {

// RunInOrder(workers, window, next, work, consume):
//  - next() runs on the calling thread and yields the items one by one, nothing at their end;
//  - work(worker, item) runs on one of `workers` threads (worker = 0..workers-1, so that each
//    thread can keep a state of its own, such as a ModelCallState) and makes the item's result;
//  - consume(result) runs on the calling thread with the results in the order of the items;
//    returning false stops the run: no more items are taken and RunInOrder returns false.
// At most `window` items are taken and not yet consumed, so memory stays bounded however many
// items come. An exception from work is thrown again from RunInOrder, in its item's turn; one
// from next or consume leaves RunInOrder directly. Either way the workers are stopped and joined.
template <class Item, class Result>
bool RunInOrder(int workers, int window, const std::function<std::optional<Item>()>& next,
                const std::function<Result(int worker, Item& item)>& work,
                const std::function<bool(Result& result)>& consume) {
    workers = workers < 1 ? 1 : workers;
    window = window < workers ? workers : window;
    struct Slot {
        std::optional<Item> Taken;
        std::optional<Result> Made;
        std::exception_ptr Failure;
        bool Ready = false;
    };
    // (Not "slots": Qt defines it as a macro, and Qt programs include this header.)
    std::vector<Slot> ring(static_cast<std::size_t>(window));
    std::mutex mutex;
    std::condition_variable queued, ready;
    std::deque<long long> queue; // items taken, not yet started
    bool stopping = false;

    const auto run = [&](int worker) {
        for (;;) {
            long long index;
            {
                std::unique_lock lock(mutex);
                queued.wait(lock, [&] { return stopping || !queue.empty(); });
                if (stopping)
                    return;
                index = queue.front();
                queue.pop_front();
            }
            Slot& slot = ring[static_cast<std::size_t>(index % window)];
            try {
                slot.Made.emplace(work(worker, *slot.Taken));
            } catch (...) {
                slot.Failure = std::current_exception();
            }
            slot.Taken.reset();
            {
                const std::lock_guard lock(mutex);
                slot.Ready = true;
            }
            ready.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    // Stopped and joined on every way out, also when next, consume or a rethrow leaves early.
    struct Stop {
        std::mutex& Mutex;
        std::condition_variable& Queued;
        bool& Stopping;
        std::vector<std::jthread>& Threads;
        ~Stop() {
            {
                const std::lock_guard lock(Mutex);
                Stopping = true;
            }
            Queued.notify_all();
            Threads.clear();
        }
    } stop{mutex, queued, stopping, threads};
    for (int i = 0; i < workers; ++i)
        threads.emplace_back(run, i);

    long long taken = 0, consumed = 0;
    bool exhausted = false;
    for (;;) {
        while (!exhausted && taken - consumed < window) {
            std::optional<Item> item = next();
            if (!item) {
                exhausted = true;
                break;
            }
            ring[static_cast<std::size_t>(taken % window)].Taken = std::move(item);
            {
                const std::lock_guard lock(mutex);
                queue.push_back(taken);
            }
            queued.notify_one();
            ++taken;
        }
        if (consumed == taken)
            return true;
        Slot& slot = ring[static_cast<std::size_t>(consumed % window)];
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return slot.Ready; });
            slot.Ready = false;
        }
        ++consumed;
        if (slot.Failure)
            std::rethrow_exception(std::exchange(slot.Failure, nullptr));
        const bool more = consume(*slot.Made);
        slot.Made.reset();
        if (!more)
            return false;
    }
}

} // namespace norvane
