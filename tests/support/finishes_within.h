// finishes_within.h - a guard against hangs: work on a thread of its own, waited for a while.
#pragma once

#include <chrono>
#include <functional>

namespace norvane::test {

// A guard against hangs, not a timing: runs work on a thread of its own and waits for it at most
// limit (generous, so that a slow machine never trips it). False when work has not finished by
// then; its thread is then left behind, blocked, and the test has failed.
bool FinishesWithin(std::chrono::seconds limit, std::function<void()> work);

} // namespace norvane::test
