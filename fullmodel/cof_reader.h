// cof_reader.h - reads a World Magnetic Model coefficient file (.COF) of any degree.
#pragma once

#include "field_model.h"

#include <string>
#include <string_view>

namespace norvane::fullmodel {

// The model a .COF file's text holds, as published: a header line "EPOCH NAME DATE" (a fourth
// field is allowed and ignored), then one line "n m g h gdot hdot" for every degree n from 1 and
// every order m = 0..n in that order, then the end line of 9s. The model is valid from its
// epoch to five years on. Throws ModelFileError naming fileName and the line on any fault: a
// header that does not read, a line out of order, missing or with junk, no end line (a
// truncated file), text after the end, a degree above kMaxDegree. Sha256 and Uncertainty are
// left for the caller.
FieldModel ParseCof(std::string_view text, const std::string& fileName);

} // namespace norvane::fullmodel
