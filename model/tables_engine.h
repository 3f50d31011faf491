// tables_engine.h - the library's .MD tables behind the model interface: the model call and the
// row engine, record for record what ZELKORC gives.
#pragma once

#include "magnetic_model.h"

namespace norvane::model {

// The model of a .MD file at path (the library reads it at each call; see OpenModel).
std::shared_ptr<const MagneticModel> OpenTables(const std::string& path,
                                                const RegionalSettings& settings, int currentYear);

} // namespace norvane::model
