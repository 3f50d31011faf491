// full_model_mode.h - the runs with --coefficients: one point, the batch, the grid and the
// isogonic lines from an official coefficient file at its full degree.
#pragma once

#include "field_evaluator.h"
#include "full_model_input.h"
#include "full_model_output.h"
#include "request.h"

namespace norvane::calc {

// Opens the request's coefficient file and runs its mode; the exit status as the .MD runs give
// it (a file that does not read: 1, with its name and line on standard error).
int RunFullModel(const Request& request);

// One point of the model, at heightMetres above WGS84.
FullPoint EvaluateFullPoint(const fullmodel::FieldEvaluator& evaluator, double latitude,
                            double longitude, double heightMetres, double year);

int RunFullPoint(const Request& request, const fullmodel::FieldEvaluator& evaluator);
int RunFullBatch(const Request& request, const fullmodel::FieldEvaluator& evaluator);
int RunFullGrid(const Request& request, const fullmodel::FieldEvaluator& evaluator);
int RunFullIsogonic(const Request& request, const fullmodel::FieldEvaluator& evaluator);

} // namespace norvane::calc
