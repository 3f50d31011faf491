// grid_evaluator.cpp - the node evaluators norvane-calc's grids use: the library's model call,
// one state per thread.
#include "grid_evaluator.h"

#include "call_args.h"
#include "model_call.h"
#include "model_call_state.h"
#include "real48.h"

#include <memory>

namespace norvane::calc {

std::optional<gis::EvaluatorFactory> LibraryEvaluators(const std::string& modelPath,
                                                       const std::string& dateText,
                                                       long double elevation) {
    const auto date = FittedDateArg(dateText);
    const auto path = FittedModelArg(modelPath);
    Real48 height{};
    if (!date || !path || !TryStore(elevation, height))
        return std::nullopt;
    return [date = *date, path = *path, height]() -> gis::NodeEvaluator {
        // The call ZELKORC makes, on a state of this evaluator's own: each thread loads the model
        // file once and runs without waiting for the others, with the records ZELKORC gives.
        auto state = std::make_shared<ModelCallState>();
        return [state, date, path, height](Real48 latitude, Real48 longitude) {
            TFieldResult result;
            RunModelCall(*state, result, date, latitude, longitude, height, path);
            return result;
        };
    };
}

} // namespace norvane::calc
