// program_settings.h - the program's own copy of the regional settings, read once at start-up.
#pragma once

#include "regional.h"

namespace norvane {

// Reads the regional settings into the program's copy. The program block calls it once, first.
// What of them cannot be used (RegionalSettings::Refused) is said on standard error, one line
// each: "zelkori: regional settings: REASON".
void LoadProgramSettings();

// The program's copy: its short date format (normalised at start-up), date separator and decimal
// separator. Later changes of the system's settings do not reach it.
RegionalSettings& ProgramSettings();

} // namespace norvane
