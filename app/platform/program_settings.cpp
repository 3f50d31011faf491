// program_settings.cpp - the program's own copy of the regional settings, read once at start-up.
#include "platform/program_settings.h"

namespace norvane {

RegionalSettings& ProgramSettings() {
    static RegionalSettings settings;
    return settings;
}

void LoadProgramSettings() {
    ProgramSettings() = ReadRegionalSettings();
}

} // namespace norvane
