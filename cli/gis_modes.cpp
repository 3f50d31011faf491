// gis_modes.cpp - opening norvane-calc-gis.so from the program's directory and running a mode in
// it.
#include "gis_modes.h"

#include "exit_status.h"
#include "program_module.h"

#include <string>

namespace norvane::calc {

int RunGisMode(const Request& request) {
    ProgramModule module(kGisModesFile);
    if (!module.Opened())
        return Failed("this mode needs " + module.Path() + ": " + module.Problem());
    const auto entry = module.Find<GisModesEntry>(kGisModesEntry);
    if (entry == nullptr)
        return Failed("this mode needs " + module.Path() + ", which holds no " + kGisModesEntry);
    return entry(request);
}

} // namespace norvane::calc
