// sha256.h - the SHA-256 digest of a file's bytes, as lowercase hex.
#pragma once

#include <string>
#include <string_view>

namespace norvane::fullmodel {

// How the 64-byte blocks are compressed: every path gives the same digest.
enum class Sha256Path {
    Portable,      // plain C++
    ShaExtensions, // the x86 SHA extensions, where the processor has them
};

// True when this build and processor can take Sha256Path::ShaExtensions.
bool HasSha256Extensions();

// 64 lowercase hex digits (FIPS 180-4's SHA-256, computed here without a library), on the
// fastest path this processor has.
std::string Sha256Hex(std::string_view bytes);

// The same on the given path (Sha256Path::ShaExtensions only where HasSha256Extensions()).
std::string Sha256Hex(std::string_view bytes, Sha256Path path);

} // namespace norvane::fullmodel
