// model_call.h - the steps of one model call on a state the caller keeps.
#pragma once

#include "model_call_state.h"
#include "regional.h"
#include "zelkor.h"

namespace norvane {

// Runs one call on state: '9' into Status first, BR, BTheta and BPhi during the synthesis, then BX,
// BY, BZ and Variation, and the final status last. On '1', '2' and '3' only Status is written; '9'
// stays when the evaluation could not complete. A thread that runs calls on a state of its own
// gets the records ZELKORC gives, without waiting for ZELKORC's lock. The model file's existence
// is tested as the state's Existence says.
void RunModelCall(ModelCallState& state, TFieldResult& result, const TDateArg& dateText,
                  Real48 latitude, Real48 longitude, Real48 elevation,
                  const TModelArg& modelPath) noexcept;

// The regional settings the model calls read when they were loaded.
const RegionalSettings& LibrarySettings() noexcept;

} // namespace norvane
