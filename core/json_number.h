// json_number.h - a double as JSON text, the digits and form of nlohmann::json's dump.
#pragma once

#include <string>

namespace norvane {

// The longest text WriteJsonNumber writes ("-2.2250738585072014e-308").
inline constexpr int kJsonNumberMax = 25;

// Writes value at out and returns the end: "null" when it is not finite; else the digits of
// Grisu2 (Loitsch 2010, with 64-bit significands: they read back as the same double, and are
// the shortest such digits in nearly every case, never fewer), as nlohmann::json writes them:
// fixed between 1e-5 and 1e15 ("0.0001", "12.5", "3.0" for a whole number), else one digit, its
// fraction and a signed exponent of at least two digits ("1e+15", "-2.5e-05"); "-0.0" for -0.
char* WriteJsonNumber(char* out, double value);

void AppendJsonNumber(std::string& text, double value);

} // namespace norvane
