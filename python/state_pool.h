// state_pool.h - the model-call states of one model, lent to the threads of each evaluation.
#pragma once

#include "model_call_state.h"

#include <memory>
#include <mutex>
#include <vector>

namespace norvane::python {

// A thread's two states: one for the calls at the points' dates, one for the calls a year on, so
// that each keeps its coefficients at its date when the points share one. Both test the model
// file's existence once per block of calls (the thread starts a block with each chunk of
// points).
struct PointStates {
    ModelCallState First;
    ModelCallState Rate;

    PointStates() noexcept {
        First.Existence = ExistenceTest::OncePerBlock;
        Rate.Existence = ExistenceTest::OncePerBlock;
    }
    void NewBlock() noexcept {
        NewExistenceBlock(First);
        NewExistenceBlock(Rate);
    }
};

// States that keep the loaded file from one evaluation to the next. Each thread of an evaluation
// borrows a state of its own; evaluations that run at once (from several Python threads) never
// share one.
class StatePool {
  public:
    std::vector<std::unique_ptr<PointStates>> Borrow(int count) {
        std::vector<std::unique_ptr<PointStates>> states;
        std::lock_guard lock(Mutex);
        while (static_cast<int>(states.size()) < count) {
            if (Free.empty()) {
                states.push_back(std::make_unique<PointStates>());
            } else {
                states.push_back(std::move(Free.back()));
                Free.pop_back();
            }
        }
        return states;
    }

    void Return(std::vector<std::unique_ptr<PointStates>>& states) {
        std::lock_guard lock(Mutex);
        for (auto& s : states)
            Free.push_back(std::move(s));
        states.clear();
    }

  private:
    std::mutex Mutex;
    std::vector<std::unique_ptr<PointStates>> Free;
};

} // namespace norvane::python
