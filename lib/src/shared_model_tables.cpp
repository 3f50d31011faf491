// shared_model_tables.cpp - the model files the states of one run have read, each read only once.
#include "shared_model_tables.h"

#include <exception>

namespace norvane {

bool SharedModelTables::Take(std::string_view path, TModelCoefficients& out) const noexcept {
    try {
        std::lock_guard lock(Mutex);
        for (const auto& file : Files)
            if (file->Path == path) {
                out = file->Tables;
                return true;
            }
    } catch (const std::exception&) {
        // The lock failed: the caller reads the file itself.
    }
    return false;
}

void SharedModelTables::Keep(std::string_view path, TModelCoefficients& tables) noexcept {
    try {
        std::lock_guard lock(Mutex);
        for (const auto& file : Files)
            if (file->Path == path) {
                tables = file->Tables;
                return;
            }
        Files.push_back(std::make_unique<File>(File{std::string(path), tables}));
    } catch (const std::exception&) {
        // Out of memory, or the lock failed: these tables stay the caller's alone.
    }
}

} // namespace norvane
