// zelkorc.h - the state ZELKORC keeps for the process, and one call on it.
#pragma once

#include "model_call.h"

namespace norvane {

// RunModelCall on the state ZELKORC keeps for the process (without ZELKORC's lock).
void RunModelCall(TFieldResult& result, const TDateArg& dateText, Real48 latitude, Real48 longitude,
                  Real48 elevation, const TModelArg& modelPath) noexcept;

// The state ZELKORC keeps for the process.
ModelCallState& LibraryState() noexcept;

} // namespace norvane
