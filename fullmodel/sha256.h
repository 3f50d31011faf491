// sha256.h - the SHA-256 digest of a file's bytes, as lowercase hex.
#pragma once

#include <string>
#include <string_view>

namespace norvane::fullmodel {

// 64 lowercase hex digits (FIPS 180-4's SHA-256, computed here without a library).
std::string Sha256Hex(std::string_view bytes);

} // namespace norvane::fullmodel
