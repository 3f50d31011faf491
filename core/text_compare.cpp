// text_compare.cpp - comparing texts without regard to the case of their letters.
#include "text_compare.h"

namespace norvane {
namespace {

char Small(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Small(a[i]) != Small(b[i]))
            return false;
    return true;
}

} // namespace norvane
