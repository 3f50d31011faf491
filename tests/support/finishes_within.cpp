// finishes_within.cpp - a guard against hangs: work on a thread of its own, waited for a while.
#include "finishes_within.h"

#include <future>
#include <memory>
#include <thread>

namespace norvane::test {

bool FinishesWithin(std::chrono::seconds limit, std::function<void()> work) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done, work = std::move(work)] {
        work();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

} // namespace norvane::test
