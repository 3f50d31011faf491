// grid_evaluator.h - the node evaluators norvane-calc's grids use: the library's model call, one
// state per thread.
#pragma once

#include "element_grid.h"
#include "grid_rows.h"

#include <optional>
#include <string>

namespace norvane::calc {

// Evaluators running the library's model call (the one ZELKORC runs) with the model path, date
// text and elevation (kilometres) fixed, each on a state of its own.
// Nothing when an argument does not fit the library's buffers or the Real48 range.
std::optional<gis::EvaluatorFactory>
LibraryEvaluators(const std::string& modelPath, const std::string& dateText, long double elevation);

// Row evaluators running the library's row engine (RunModelRow, the model call's records a row
// at a time) over the layout's nodes, each on a state of its own; the columns' terms are worked
// out once and shared. Nothing as for LibraryEvaluators.
std::optional<gis::RowEvaluatorFactory> LibraryRowEvaluators(const std::string& modelPath,
                                                             const std::string& dateText,
                                                             long double elevation,
                                                             const gis::GridLayout& layout);

// LibraryRowEvaluators for whatever layout a pass is run on; throws std::invalid_argument where
// LibraryRowEvaluators gives nothing.
gis::RowSource LibraryRowSource(const std::string& modelPath, const std::string& dateText,
                                long double elevation);

} // namespace norvane::calc
