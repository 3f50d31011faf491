// point_field.h - one point's record and elements from the library's model call on a state of
// the caller's own, as norvane-calc's batch computes them.
#pragma once

#include "call_args.h"
#include "field_elements.h"
#include "model_call_state.h"
#include "regional.h"
#include "state_pool.h"
#include "zelkor.h"

#include <cstdint>
#include <optional>

namespace norvane::python {

// The status of a point whose inputs the call cannot take (NaN, out of range, a date that does
// not read): norvane-calc's "input". Every other status is the library's digit.
inline constexpr int kStatusInput = -1;

// The warnings as bit flags.
inline constexpr std::uint8_t kWarnCompassUnreliable = 1; // H below 2000 nT
inline constexpr std::uint8_t kWarnCaution = 2;           // H below 6000 nT
inline constexpr std::uint8_t kWarnExtrapolated = 4;      // outside the model file's five years
inline constexpr std::uint8_t kWarnOutsideHeights = 8;    // outside the model's stated heights

struct PointOutcome {
    int Status = kStatusInput; // 0 when Record and Elements hold the values
    TFieldResult Record{};
    std::optional<FieldElements> Elements;
};

// The first call with args and, when it succeeds, the second a year on and the elements derived
// from both (norvane::CompleteElements), read by the library's settings. Without rates, only the
// first call: the elements that do not change with time, from its record alone (the rates are
// then zero and meaningless).
PointOutcome EvaluatePoint(PointStates& states, const CallArgs& args,
                           const RegionalSettings& settings, int currentYear, bool rates = true);

// The warnings of elements as bit flags.
std::uint8_t WarningFlags(const FieldElements& elements) noexcept;

} // namespace norvane::python
