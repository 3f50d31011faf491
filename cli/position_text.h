// position_text.h - reading a latitude or longitude written as decimal degrees or degrees:minutes.
#pragma once

#include <optional>
#include <string_view>

namespace norvane::calc {

enum class Axis { Latitude, Longitude };

// Reads a position in degrees: "45.5", "-73.6", "45.5N", "45:30.0N", "73:36W", "-73:36".
// The degrees:minutes form takes whole degrees and decimal minutes from 0 to 60; a hemisphere
// letter (N/S for the latitude, E/W for the longitude, either case) sets the sign and excludes a
// sign of its own. The decimal mark is always '.'. The magnitude is at most 90 for the latitude
// and 180 for the longitude. The result is degrees plus minutes / 60, stored as a Real48 value
// the way the main window stores it, widened again; nothing when the text does not read.
std::optional<long double> ReadPosition(std::string_view text, Axis axis) noexcept;

// Reads a decimal number: optional blanks, an optional sign, digits with an optional '.' and
// more digits (at least one digit), an optional exponent, optional blanks. Nothing else.
std::optional<long double> ReadDecimal(std::string_view text) noexcept;

} // namespace norvane::calc
