// model_choice.h - the model a run evaluates and its engine: --model, --year, --model-file (or
// --coefficients) and --tables, resolved by model::ChooseModel.
#pragma once

#include "request.h"

#include <string>

namespace norvane::calc {

// Sets request.Model by model::ChooseModel from the model options, the files in the program's
// directory and the year of DateText (read by the request's settings; the current year when it
// does not read); with the tables, request.ModelPath to its path, else request.Coefficients.
// False, with a one-line reason, when ChooseModel refuses the options, when the tables' path
// does not hold 1 to 255 characters or holds a NUL, and for what the engine cannot take:
// --uncertainty with the tables, or heights in another unit or above mean sea level with the
// tables in a mode other than one point and the batch.
bool ResolveModel(Request& request, std::string& error);

} // namespace norvane::calc
