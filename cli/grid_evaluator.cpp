// grid_evaluator.cpp - the node evaluators norvane-calc's grids use: the library's model call,
// one state per thread.
#include "grid_evaluator.h"

#include "call_args.h"
#include "model_call.h"
#include "model_call_state.h"
#include "model_rows.h"
#include "real48.h"
#include "run_model_tables.h"

#include <memory>
#include <stdexcept>
#include <vector>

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
        state->Shared = RunModelTables();
        return [state, date, path, height](Real48 latitude, Real48 longitude) {
            TFieldResult result;
            RunModelCall(*state, result, date, latitude, longitude, height, path);
            return result;
        };
    };
}

std::optional<gis::RowEvaluatorFactory> LibraryRowEvaluators(const std::string& modelPath,
                                                             const std::string& dateText,
                                                             long double elevation,
                                                             const gis::GridLayout& layout) {
    const auto date = FittedDateArg(dateText);
    const auto path = FittedModelArg(modelPath);
    Real48 height{};
    if (!date || !path || !TryStore(elevation, height))
        return std::nullopt;
    std::vector<Real48> longitudes;
    for (int column = 0; column < layout.Columns; ++column)
        longitudes.push_back(Store(gis::WrappedLongitude(layout.Longitude(column))));
    const auto columns = std::make_shared<const ModelColumns>(longitudes);
    return [date = *date, path = *path, height, layout, columns]() -> gis::RowEvaluator {
        auto state = std::make_shared<ModelCallState>();
        state->Shared = RunModelTables();
        return [state, date, path, height, layout, columns](int row,
                                                            std::span<TFieldResult> records) {
            RunModelRow(*state, *columns, date, Store(layout.Latitude(row)), height, path, records);
        };
    };
}

gis::RowSource LibraryRowSource(const std::string& modelPath, const std::string& dateText,
                                long double elevation) {
    return [=](const gis::GridLayout& layout) {
        auto rows = LibraryRowEvaluators(modelPath, dateText, elevation, layout);
        if (!rows)
            throw std::invalid_argument("the date or the model path does not fit the library");
        return *rows;
    };
}

} // namespace norvane::calc
