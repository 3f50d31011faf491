// reference_format_float.h - the number patterns as snprintf's digits gave them, for comparison.
#pragma once

#include <string>
#include <string_view>

namespace norvane::reference {

// What FormatFloat wrote when its 15 significant digits came from snprintf("%.14Le").
std::string ReferenceFormatFloat(std::string_view pattern, long double value,
                                 char decimalSeparator);

} // namespace norvane::reference
