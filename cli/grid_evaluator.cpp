// grid_evaluator.cpp - the node evaluators norvane-calc's grids use: the library's ZELKORC.
#include "grid_evaluator.h"

#include "real48.h"

#include <cstring>

namespace norvane::calc {

std::optional<gis::EvaluatorFactory> LibraryEvaluators(const std::string& modelPath,
                                                       const std::string& dateText,
                                                       long double elevation) {
    TDateArg date{};
    TModelArg path{};
    Real48 height{};
    if (dateText.size() >= sizeof date.Text || modelPath.size() >= sizeof path.Text ||
        !TryStore(elevation, height))
        return std::nullopt;
    std::memcpy(date.Text, dateText.data(), dateText.size());
    std::memcpy(path.Text, modelPath.data(), modelPath.size());
    return [date, path, height]() -> gis::NodeEvaluator {
        // ZELKORC takes its own lock around the library's one state.
        return [date, path, height](Real48 latitude, Real48 longitude) {
            return ZELKORC(date, latitude, longitude, height, path);
        };
    };
}

} // namespace norvane::calc
