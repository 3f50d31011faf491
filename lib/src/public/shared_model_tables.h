// shared_model_tables.h - the model files the states of one run have read, each read only once.
#pragma once

#include "model_coefficients.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// The tables of each model file the states of one run (the threads of a batch, a grid, one
// Python call) have loaded. A state that shares them reads a path only when no state of the run
// has read it, and otherwise takes the tables read first: a file replaced while the run goes on
// cannot give some of its points the old model and others the new. A run that should see a
// changed file starts with new SharedModelTables.
class SharedModelTables {
  public:
    // Copies path's tables into out when a state has kept them; false otherwise.
    bool Take(std::string_view path, TModelCoefficients& out) const noexcept;

    // Keeps tables as path's, unless a state kept path's first: tables then become those. When
    // memory runs out tables are left as they are, unshared.
    void Keep(std::string_view path, TModelCoefficients& tables) noexcept;

  private:
    struct File {
        std::string Path;
        TModelCoefficients Tables;
    };
    mutable std::mutex Mutex;
    std::vector<std::unique_ptr<File>> Files;
};

} // namespace norvane
