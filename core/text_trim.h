// text_trim.h - a text without the characters around it, each trim named by what it strips.
#pragma once

#include <string_view>

namespace norvane {

// Without the spaces (' ' only) at either end: the blanks of a field or of a command-line value.
std::string_view TrimSpaces(std::string_view text) noexcept;

// Without the spaces and tabs at either end: the blanks of a CSV field.
std::string_view TrimSpacesAndTabs(std::string_view text) noexcept;

// Without any of the characters of trailing at its end: a message's closing line end and full
// stop.
std::string_view TrimTrailing(std::string_view text, std::string_view trailing) noexcept;

// Without the white space std::isspace names (in the C locale: space, \t, \n, \v, \f, \r) at
// either end: the blanks of a settings file's line.
std::string_view TrimWhitespace(std::string_view text) noexcept;

} // namespace norvane
