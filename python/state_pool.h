// state_pool.h - the model-call states of one model, lent to the threads of each evaluation.
#pragma once

#include "model_call_state.h"

#include <memory>
#include <mutex>
#include <vector>

namespace norvane::python {

// States that keep the loaded file from one evaluation to the next. Each thread of an evaluation
// borrows a state of its own; evaluations that run at once (from several Python threads) never
// share one.
class StatePool {
  public:
    std::vector<std::unique_ptr<ModelCallState>> Borrow(int count) {
        std::vector<std::unique_ptr<ModelCallState>> states;
        std::lock_guard lock(Mutex);
        while (static_cast<int>(states.size()) < count) {
            if (Free.empty()) {
                states.push_back(std::make_unique<ModelCallState>());
            } else {
                states.push_back(std::move(Free.back()));
                Free.pop_back();
            }
        }
        return states;
    }

    void Return(std::vector<std::unique_ptr<ModelCallState>>& states) {
        std::lock_guard lock(Mutex);
        for (auto& s : states)
            Free.push_back(std::move(s));
        states.clear();
    }

  private:
    std::mutex Mutex;
    std::vector<std::unique_ptr<ModelCallState>> Free;
};

} // namespace norvane::python
