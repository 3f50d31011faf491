// text_trim.cpp - a text without the characters around it, each trim named by what it strips.
#include "text_trim.h"

#include <cctype>

namespace norvane {
namespace {

template <typename Strips> std::string_view Trimmed(std::string_view s, Strips strips) noexcept {
    while (!s.empty() && strips(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && strips(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string_view TrimSpaces(std::string_view text) noexcept {
    return Trimmed(text, [](char c) { return c == ' '; });
}

std::string_view TrimSpacesAndTabs(std::string_view text) noexcept {
    return Trimmed(text, [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view TrimTrailing(std::string_view text, std::string_view trailing) noexcept {
    while (!text.empty() && trailing.find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    return text;
}

std::string_view TrimWhitespace(std::string_view text) noexcept {
    return Trimmed(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

} // namespace norvane
