// model_open.h - opens an official coefficient file (.COF or .shc) as a model to evaluate.
#pragma once

#include "field_model.h"

#include <memory>
#include <string>
#include <string_view>

namespace norvane::fullmodel {

// Reads the file whole, its format chosen by its ending (.cof or .shc, any letter case), and
// returns the model with its SHA-256 and its published error model. Throws ModelFileError
// naming the file (and the line, where one is at fault) when the file cannot be read, has
// another ending, or does not read as its format; nothing of such a file is used.
std::shared_ptr<const FieldModel> OpenFieldModel(const std::string& path);

// The same, from a file's text already in memory (named fileName in the model and its errors).
std::shared_ptr<const FieldModel> FieldModelFromText(std::string_view text,
                                                     const std::string& fileName);

// A short description for outputs: "WMMHR-2025 (WMMHR2025.COF, epoch 2025.0)".
std::string ModelLabel(const FieldModel& model);

} // namespace norvane::fullmodel
