// full_model_mode.h - the grid and the isogonic lines from an official coefficient file at its
// full degree.
#pragma once

#include "field_evaluator.h"
#include "full_model_input.h"
#include "model_output.h"
#include "request.h"

namespace norvane::calc {

// Opens the request's coefficient file and runs its mode (--grid, --isogonic); the exit status
// as the .MD runs give it (a file that does not read: 1, with its name and line on standard
// error).
int RunFullModel(const Request& request);

int RunFullGrid(const Request& request, const fullmodel::FieldEvaluator& evaluator);
int RunFullIsogonic(const Request& request, const fullmodel::FieldEvaluator& evaluator);

} // namespace norvane::calc
