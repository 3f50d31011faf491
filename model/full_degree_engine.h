// full_degree_engine.h - an official coefficient file (.COF, .shc) at its full degree behind the
// model interface, through the full-degree engine's evaluator.
#pragma once

#include "field_model.h"
#include "magnetic_model.h"

namespace norvane::model {

// The model of the .COF or .shc file at path, read whole (throws fullmodel::ModelFileError when
// it does not read).
std::shared_ptr<const MagneticModel> OpenFullDegree(const std::string& path);

// The identity of a model read from the file at path.
ModelIdentity IdentityOf(const fullmodel::FieldModel& model, const std::string& path);

} // namespace norvane::model
