// zelkorc.cpp - the exported call ZELKORC: the process's one state, taken a call at a time.
#include "zelkorc.h"

#include <mutex>

namespace norvane {

namespace {

// The state ZELKORC keeps for the whole process: empty paths and zero tables when it is loaded.
ModelCallState State;

} // namespace

ModelCallState& LibraryState() noexcept {
    return State;
}

void RunModelCall(TFieldResult& result, const TDateArg& dateText, Real48 latitude, Real48 longitude,
                  Real48 elevation, const TModelArg& modelPath) noexcept {
    RunModelCall(State, result, dateText, latitude, longitude, elevation, modelPath);
}

} // namespace norvane

namespace {

// Calls from several threads take turns: the library's one state (the paths, the tables) is
// read and written by a whole call at a time, so every call gives what it would give alone.
std::mutex CallLock;

} // namespace

extern "C" TFieldResult ZELKORC(TDateArg DateText, Real48 Latitude, Real48 Longitude,
                                Real48 Elevation, TModelArg ModelPath) {
    // Returned by value: the record is the caller's storage, written into as the call goes.
    TFieldResult result;
    const std::lock_guard<std::mutex> turn(CallLock);
    norvane::RunModelCall(result, DateText, Latitude, Longitude, Elevation, ModelPath);
    return result;
}
