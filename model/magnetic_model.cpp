// magnetic_model.cpp - one field model behind every mode: a model opened by name or path, its
// identity, and its field at points and along rows, whichever engine answers.
#include "magnetic_model.h"

#include "full_degree_engine.h"
#include "tables_engine.h"

namespace norvane::model {

std::shared_ptr<const MagneticModel> OpenModel(const ModelChoice& choice,
                                               const RegionalSettings& settings, int currentYear) {
    if (choice.Kind == Engine::Tables)
        return OpenTables(choice.Path, settings, currentYear);
    return OpenFullDegree(choice.Path);
}

} // namespace norvane::model
