// position_text.h - positions in degrees: degrees plus minutes, and reading a latitude or
// longitude written as decimal degrees or degrees:minutes.
#pragma once

#include "zelkor.h"

#include <optional>
#include <string_view>

namespace norvane {

// Whole degrees plus minutes / 60, the way both programs combine them: the minutes are held as a
// Real48 and must lie from 0 to 60, then the sum is formed from the held minutes and held as a
// Real48 in turn. Nothing when the minutes are out of range or a value cannot be held.
std::optional<Real48> DegreesPlusMinutes(long double degrees, long double minutes) noexcept;

enum class Axis { Latitude, Longitude };

// Reads a position in degrees: "45.5", "-73.6", "45.5N", "45:30.0N", "73:36W", "-73:36".
// The degrees:minutes form takes whole degrees and decimal minutes from 0 to 60; a hemisphere
// letter (N/S for the latitude, E/W for the longitude, either case) sets the sign and excludes a
// sign of its own. The decimal mark is always '.'. The magnitude is at most 90 for the latitude
// and 180 for the longitude. The result is DegreesPlusMinutes (or the decimal degrees held as a
// Real48), widened again; nothing when the text does not read.
std::optional<long double> ReadPosition(std::string_view text, Axis axis) noexcept;

} // namespace norvane
