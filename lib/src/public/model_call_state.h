// model_call_state.h - what one caller of the model call keeps from call to call.
#pragma once

#include "model_coefficients.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace norvane {

class SharedModelTables;

// A path of at most 255 characters, kept zero-terminated for the system calls.
struct ShortText {
    std::size_t Length = 0;
    char Chars[256] = {};

    std::string_view View() const noexcept { return {Chars, Length}; }
    void Assign(std::string_view text) noexcept {
        Length = text.size() < 255 ? text.size() : 255;
        std::memcpy(Chars, text.data(), Length);
        Chars[Length] = '\0';
    }
};

// How a state's calls test that the model file is there. ZELKORC's state tests on every call. A
// program that runs many calls on a state of its own may test once per block of calls: the first
// call of a block tests the path it names, and the block's later calls naming the same path take
// that test (a missing file is tested again at the next call, and so is a changed path). The
// program starts each block with NewExistenceBlock; a file removed during a block is noticed in
// the next one, its tables answering until then.
enum class ExistenceTest { EachCall, OncePerBlock };

// The state of a run of model calls: empty paths and zero tables at the start. ZELKORC keeps one
// for the whole process; a program that evaluates on several threads gives each thread its own,
// and each gives the same records as ZELKORC.
struct ModelCallState {
    ShortText RequestedModelPath;
    ShortText LoadedModelPath;
    TModelCoefficients Tables = {};
    // The loaded tables advanced to TimedYears, valid while HasTimed is set; every load clears it.
    bool HasTimed = false;
    double TimedYears = 0.0;
    TTimedCoefficients Timed;
    ExistenceTest Existence = ExistenceTest::EachCall;
    // The path whose model file the current block's test found present, while FoundInBlock is
    // set.
    bool FoundInBlock = false;
    ShortText FoundModelPath;
    // When set, the tables of the run this state belongs to: a load takes a path's tables from
    // there when another state of the run has read them, and keeps there those it reads.
    std::shared_ptr<SharedModelTables> Shared;
};

// Starts a new block of calls on state: its next call tests the model file's existence again.
inline void NewExistenceBlock(ModelCallState& state) noexcept {
    state.FoundInBlock = false;
}

} // namespace norvane
