// call_arguments.h - ZELKORC's arguments from plain numbers and texts, and its numbers widened.
#pragma once

#include "zelkor.h"

#include <string>

namespace norvane::test {

// A Real48 from a double (rounded as the library rounds) and back.
Real48 R48(double v);
double Value(const Real48& r);

// The call's text arguments; std::length_error when the text does not fit with its final zero.
TDateArg DateArg(const std::string& date);
TModelArg ModelArg(const std::string& path);

} // namespace norvane::test
