// run_model_tables.h - the model files this run of norvane-calc has read, shared by its states.
#pragma once

#include "shared_model_tables.h"

#include <memory>

namespace norvane::calc {

// The tables of the run: every model-call state the program makes for its threads shares them,
// so that each file is read once for the whole run and a file replaced while the run goes on
// (a package upgrade) cannot give some lines or nodes the old model and others the new.
std::shared_ptr<SharedModelTables> RunModelTables();

} // namespace norvane::calc
