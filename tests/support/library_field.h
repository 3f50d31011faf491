// library_field.h - the library's model call for the chart tests: records, the horizontal field
// and the dipole coefficients of a model file at a date, on a state of the test's own.
#pragma once

#include "grid_rows.h"
#include "magnetic_poles.h"
#include "model_call_state.h"
#include "zelkor.h"

#include <memory>
#include <string>

namespace norvane::test_field {

// The date text of a calendar day in the library's regional order.
std::string LibraryDate(int year, int month, int day);

// The model file NAME (e.g. "IGRF2025") of the source tree's models/.
std::string ModelFile(const std::string& name);

// One model call at the point (degrees, 0 km) on state.
TFieldResult CallAt(ModelCallState& state, const std::string& modelPath,
                    const std::string& dateText, double latitude, double longitude);

// Node evaluators running the model call, each on a state of its own.
gis::EvaluatorFactory Evaluators(const std::string& modelPath, const std::string& dateText);

// The horizontal field of the model call, on a state the function keeps.
HorizontalFieldAt HorizontalOf(const std::string& modelPath, const std::string& dateText);

// The model's degree-1 coefficients at the date, as the call advanced them.
DipoleCoefficients DipoleOf(const std::string& modelPath, const std::string& dateText);

} // namespace norvane::test_field
