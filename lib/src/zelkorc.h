// zelkorc.h - the steps of one ZELKORC call, writing into storage the caller provides.
#pragma once

#include "model_call_state.h"
#include "regional.h"
#include "zelkor.h"

namespace norvane {

// Runs one call on state: '9' into Status first, BR, BTheta and BPhi during the synthesis, then BX,
// BY, BZ and Variation, and the final status last. On '1', '2' and '3' only Status is written; '9'
// stays when the evaluation could not complete.
void RunModelCall(ModelCallState& state, TFieldResult& result, const TDateArg& dateText,
                  Real48 latitude, Real48 longitude, Real48 elevation,
                  const TModelArg& modelPath) noexcept;

// The same on the state ZELKORC keeps for the process.
void RunModelCall(TFieldResult& result, const TDateArg& dateText, Real48 latitude, Real48 longitude,
                  Real48 elevation, const TModelArg& modelPath) noexcept;

// The state ZELKORC keeps for the process.
ModelCallState& LibraryState() noexcept;

// The regional settings the library read when it was loaded.
const RegionalSettings& LibrarySettings() noexcept;

} // namespace norvane
