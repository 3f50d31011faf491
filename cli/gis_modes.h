// gis_modes.h - the modes of norvane-calc that write GIS files or read an official coefficient
// file at its full degree, built as a module of their own (norvane-calc-gis.so) so that GDAL
// and PROJ are loaded only when one of them runs.
#pragma once

#include "request.h"

namespace norvane::calc {

// The name of the module's entry, and its type: runs request (a mode other than a plain point
// or batch) and returns the exit status, reporting on standard error as the program does.
inline constexpr const char* kGisModesEntry = "NorvaneCalcRunGisMode";
using GisModesEntry = int (*)(const Request& request);

// The module's file, beside the program's own.
inline constexpr const char* kGisModesFile = "norvane-calc-gis.so";

// Runs request in the module, opened on first use from the program's directory (never the
// current directory or LD_LIBRARY_PATH). A module that is missing or does not load gives one
// message ("norvane-calc: this mode needs PATH: REASON") and kExitFailed.
int RunGisMode(const Request& request);

} // namespace norvane::calc
