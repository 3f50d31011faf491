// full_model_choice.h - the full models Field Details offers beside the main window's model,
// and the lines it shows for one: the elements with their 1-sigma uncertainty beside them.
#pragma once

#include "elements_text.h"
#include "field_model.h"
#include "full_elements.h"

#include <string>
#include <vector>

namespace norvane {

// The official coefficient files (.COF, .shc, either case) in the directory, sorted by name.
std::vector<std::string> ShippedFullModels(const std::string& directory);

// The model as Field Details names it: "WMMHR-2025 (WMMHR2025.COF, epoch 2025.0)".
std::string FullModelCaption(const fullmodel::FieldModel& model);

// The element lines of a full model's result: ElementsLines, with "± sigma" after each of the
// seven values where the model publishes an error model ("± 0.37°", "± 134 nT").
std::vector<ElementLine> FullModelLines(const fullmodel::FullResult& result, char decimalSeparator);

// For a model without an error model (the library's tables, IGRF): the line "Uncertainty (1σ)"
// "none published with this model" after the seven values under "Field elements".
void AddNoSigmaLine(std::vector<ElementLine>& lines);

} // namespace norvane
