// held_inputs.h - NumPy's numbers and dates as the library takes them, by norvane-calc's rules.
#pragma once

#include "position_text.h"
#include "regional.h"
#include "zelkor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvane::python {

// A latitude or longitude in degrees, held as the Real48 norvane-calc holds the same number
// written in its shortest decimal form (ReadPosition): magnitudes up to 90 or 180. Nothing for
// NaN, infinities and values out of range.
std::optional<Real48> HeldPosition(double degrees, Axis axis) noexcept;

// Any other number (the elevation in km), held as norvane-calc holds its shortest decimal form
// (ReadPointDecimal, then the rounding of the call's arguments). Nothing for NaN, infinities and
// heights the geometry cannot take (at or below -6000 km, above 10^6 km), as norvane-calc
// refuses them.
std::optional<Real48> HeldNumber(double value) noexcept;

// A number as norvane-calc reads its shortest decimal form (ReadPointDecimal), as a double: what
// a full model's run takes for the elevation. Nothing for NaN and infinities.
std::optional<double> CommandLineNumber(double value) noexcept;

// The date text of a decimal year (2022.5: the day that contains that instant), written in the
// order and with the separator of settings, as norvane-calc rewrites the shortest decimal form
// of the same number. Nothing for NaN and infinities; other years give the text the library will
// refuse, as norvane-calc hands it on.
std::optional<std::string> DecimalYearDate(double year, const RegionalSettings& settings);

// The date text of a day counted from 1 January 1970 (NumPy's datetime64[D]). Nothing for days
// before year 1 or after year 9999.
std::optional<std::string> DayDate(std::int64_t daysSince1970, const RegionalSettings& settings);

// A date text as norvane-calc's batch takes it: without the spaces and tabs around it, ISO dates
// and decimal years rewritten in the order of settings, any other text handed on for the
// library to read. Nothing when the text is
// empty or longer than the library's ten characters.
std::optional<std::string> TextDate(std::string_view text, const RegionalSettings& settings);

} // namespace norvane::python
