// date_forms.h - the date forms a command line takes beside the regional short date, ISO
// YYYY-MM-DD and decimal years, rewritten in the regional order for the library.
#pragma once

#include "date_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace norvane {

// The first year an ISO date or a decimal year may name: the library reads a year below 100 as
// a two-digit year, in the 1900s.
inline constexpr int kFirstFullYear = 100;

// When text is an ISO date YYYY-MM-DD or a decimal year such as 2022.5 (the day that contains
// that instant; spaces around either allowed), returns it rewritten by WriteDate; any other text
// is returned as it stands, for the library to read by its own rules. Nothing, with the reason
// in error when it is given, when an ISO date or a decimal year names a year below 100, which
// the library would take for a year of the 1900s.
std::optional<std::string> ToRegionalDate(std::string_view text, DateOrder order, char separator,
                                          std::string* error = nullptr);

} // namespace norvane
