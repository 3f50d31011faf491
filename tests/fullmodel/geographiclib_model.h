// geographiclib_model.h - writes a full model's coefficients in GeographicLib's magnetic model
// format, so that GeographicLib's MagneticModel evaluates the same coefficients.
#pragma once

#include "field_model.h"

#include <string>

namespace norvane::fullmodel::testing {

// NAME.wmm and NAME.wmm.cof in directory. A .COF model becomes one model and its rate; a .shc
// model one model per segment start (its times but the last, evenly spaced) and the last
// segment's rate, which MagneticModel interpolates linearly between and extrapolates after.
void WriteGeographicLibModel(const FieldModel& model, const std::string& directory,
                             const std::string& name);

} // namespace norvane::fullmodel::testing
