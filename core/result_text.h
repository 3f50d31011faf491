// result_text.h - what a user is shown for a result record: its values as the main window writes
// them, and the message for a failed status.
#pragma once

#include <string>

namespace norvane {

// The number patterns of the declination and of the six field components.
inline constexpr char kVariationPattern[] = "##0.0";
inline constexpr char kComponentPattern[] = "######0.0";

// The declination in degrees as shown: its magnitude by kVariationPattern, then " E" when it is
// east or zero, " W" when west: "14.3 W".
std::string VariationText(long double variation, char decimalSeparator);

// A field component as shown, by kComponentPattern: "-12345.6".
std::string ComponentText(long double value, char decimalSeparator);

// The same two as norvane-calc lists one point's values: a value of 10^15 and more in size (of a
// model far beyond any field of the Earth) in the exponent form, "1.234568E+20" (FormatListed).
std::string ListedVariationText(long double variation, char decimalSeparator);
std::string ListedComponentText(long double value, char decimalSeparator);

// The message for a record's status: "Model file invalid" for '1', "Data error" for any status
// above '1'; nothing (a null pointer) for '0', success, and below it.
const char* StatusMessage(char status) noexcept;

} // namespace norvane
