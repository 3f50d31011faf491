// state_pool.h - the model-call states of one model, lent to the threads of each evaluation.
#pragma once

#include "file_identity.h"
#include "model_call_state.h"
#include "shared_model_tables.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace norvane::python {

// A thread's two states: one for the calls at the points' dates, one for the calls a year on, so
// that each keeps its coefficients at its date when the points share one. Both test the model
// file's existence once per block of calls (the thread starts a block with each chunk of
// points).
struct PointStates {
    ModelCallState First;
    ModelCallState Rate;
    // The version of the model file the states' tables belong to (StatePool's count).
    std::uint64_t Version = 0;

    PointStates() noexcept {
        First.Existence = ExistenceTest::OncePerBlock;
        Rate.Existence = ExistenceTest::OncePerBlock;
    }
    void NewBlock() noexcept {
        NewExistenceBlock(First);
        NewExistenceBlock(Rate);
    }
    // Forgets the tables of an older version: the next call loads them from tables, which
    // reads the file once for every state of that version.
    void Follow(std::uint64_t version, const std::shared_ptr<SharedModelTables>& tables) {
        if (Version == version)
            return;
        for (ModelCallState* s : {&First, &Rate}) {
            s->LoadedModelPath = ShortText{};
            s->HasTimed = false;
            s->Shared = tables;
        }
        Version = version;
    }
};

// States that keep the loaded file from one evaluation to the next. Each thread of an evaluation
// borrows a state of its own; evaluations that run at once (from several Python threads) never
// share one. Each evaluation takes the model file's identity once, as it borrows its states: the
// states of one identity share one reading of the file, and a changed file (replaced or written
// since) is read anew, once, for the evaluation that first finds it changed. So every point of
// one evaluation is computed from the same version of the file.
class StatePool {
  public:
    explicit StatePool(std::string path) : Path(std::move(path)) {}

    std::vector<std::unique_ptr<PointStates>> Borrow(int count) {
        const FileIdentity file = IdentityOf(Path);
        std::vector<std::unique_ptr<PointStates>> states;
        std::lock_guard lock(Mutex);
        if (Version == 0 || file != Identity) {
            ++Version;
            Identity = file;
            Tables = std::make_shared<SharedModelTables>();
        }
        while (static_cast<int>(states.size()) < count) {
            if (Free.empty()) {
                states.push_back(std::make_unique<PointStates>());
            } else {
                states.push_back(std::move(Free.back()));
                Free.pop_back();
            }
            states.back()->Follow(Version, Tables);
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
    std::string Path;
    std::mutex Mutex;
    std::vector<std::unique_ptr<PointStates>> Free;
    std::uint64_t Version = 0;
    FileIdentity Identity;
    std::shared_ptr<SharedModelTables> Tables;
};

} // namespace norvane::python
