// text_compare.h - comparing texts without regard to the case of their letters.
#pragma once

#include <string_view>

namespace norvane {

// True when a and b are equal, each of the letters A to Z counting as equal to its small letter;
// every other character must match exactly (the result never depends on the process locale).
bool EqualNoCase(std::string_view a, std::string_view b) noexcept;

} // namespace norvane
