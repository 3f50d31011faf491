// group_thousands.h - grouping the integer digits of a written number by threes.
#pragma once

#include <string>
#include <string_view>

namespace norvane {

// Inserts thousandSeparator between each group of three integer digits of number, a number as
// FormatFloat writes it (an optional "-", digits, optionally decimalSeparator and decimals):
// "1234567.250" becomes "1,234,567.250"; numbers of three integer digits or fewer stay as they are.
std::string GroupThousands(std::string_view number, char decimalSeparator, char thousandSeparator);

} // namespace norvane
