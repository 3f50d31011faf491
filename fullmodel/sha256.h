// sha256.h - the SHA-256 digest of a file's bytes, as lowercase hex.
#pragma once

#include <string>
#include <string_view>

namespace norvane::fullmodel {

// 64 lowercase hex digits (OpenSSL's digest; libcrypto is opened at the first call). Throws
// std::runtime_error when the library cannot be opened.
std::string Sha256Hex(std::string_view bytes);

} // namespace norvane::fullmodel
