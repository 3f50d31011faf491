// run_model_tables.cpp - the model files this run of norvane-calc has read, shared by its states.
#include "run_model_tables.h"

namespace norvane::calc {

std::shared_ptr<SharedModelTables> RunModelTables() {
    static const auto tables = std::make_shared<SharedModelTables>();
    return tables;
}

} // namespace norvane::calc
