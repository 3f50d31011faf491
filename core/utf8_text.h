// utf8_text.h - whether bytes are well-formed UTF-8 text.
#pragma once

#include <string_view>

namespace norvane {

// True when the text is well-formed UTF-8 (RFC 3629, ASCII included): no stray continuation
// byte, no sequence cut short or longer than needed, no surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);

} // namespace norvane
