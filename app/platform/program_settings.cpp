// program_settings.cpp - the program's own copy of the regional settings, read once at start-up.
#include "platform/program_settings.h"

#include <cstdio>

namespace norvane {

RegionalSettings& ProgramSettings() {
    static RegionalSettings settings;
    return settings;
}

void LoadProgramSettings() {
    ProgramSettings() = ReadRegionalSettings();
    // Said once, as the program starts: what of the settings it could not use.
    for (const std::string& refused : ProgramSettings().Refused)
        std::fprintf(stderr, "zelkori: regional settings: %s\n", refused.c_str());
}

} // namespace norvane
