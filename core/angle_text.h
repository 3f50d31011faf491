// angle_text.h - an angle written in whole degrees and minutes of arc.
#pragma once

#include <string>

namespace norvane {

// The magnitude of an angle in degrees and minutes, rounded to the nearest minute:
// 1.2833 gives "1°17′", -0.004 gives "0°00′"; with ascii "1 deg 17'" and "0 deg 00'".
std::string DegreesMinutes(double degrees, bool ascii = false);

} // namespace norvane
