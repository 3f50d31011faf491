// model_call_state.h - what one caller of the model call keeps from call to call.
#pragma once

#include "model_file.h"
#include "synthesis.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace norvane {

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
};

} // namespace norvane
