// model_choice.h - the model file a run evaluates: --model-file, or the program directory's file
// of --model and --year.
#pragma once

#include "request.h"

#include <string>

namespace norvane::calc {

// Sets request.ModelPath: ModelFile as given, else the program directory + ModelName + the model
// year + ".MD". The model year is ModelYear rounded down to a multiple of 5; without it, the year
// of DateText (read by the request's settings; the current year when it does not read) rounded
// down to a multiple of 5 and brought within the model's shipped years. False, with a reason,
// when the path does not hold 1 to 255 characters or holds a NUL.
bool ResolveModelPath(Request& request, std::string& error);

} // namespace norvane::calc
