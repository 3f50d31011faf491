// grid_evaluator.h - the node evaluators norvane-calc's grids use: the library's ZELKORC.
#pragma once

#include "grid_rows.h"

#include <optional>
#include <string>

namespace norvane::calc {

// Evaluators calling ZELKORC with the model path, date text and elevation (kilometres) fixed.
// Nothing when an argument does not fit the library's buffers or the Real48 range.
std::optional<gis::EvaluatorFactory>
LibraryEvaluators(const std::string& modelPath, const std::string& dateText, long double elevation);

} // namespace norvane::calc
