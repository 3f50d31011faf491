// model_call_steps.h - the steps of a model call that depend on neither the position nor the node.
#pragma once

#include "model_call.h"

namespace norvane {

// Steps 3 to 8 of a call on state: the path, its existence (as existence says), the model file
// loaded when the path changed, and the years from the epoch to the date. Returns '0' with timed
// pointing at the tables advanced to the date (valid until the state's next call), or the
// call's status '1', '2' or '3'. The texts are the call's own copies.
char PrepareModelCall(ModelCallState& state, const TDateArg& date, const TModelArg& model,
                      ExistenceTest existence, const TTimedCoefficients*& timed) noexcept;

} // namespace norvane
