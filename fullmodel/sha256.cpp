// sha256.cpp - the SHA-256 digest of a file's bytes, as lowercase hex.
//
// SHA-256 as FIPS 180-4 defines it, written here: loading a cryptography library for the digest
// of one small file took longer than the rest of a point's evaluation (its loading and
// relocations were a quarter of the run of one point at full degree). Where the processor has
// the x86 SHA extensions, the blocks go through them (sha256_extensions.cpp), about five times
// faster than the plain C++ below, which stays for every other processor.
#include "sha256.h"

#include "sha256_blocks.h"

#include <cstdint>

namespace norvane::fullmodel {
namespace {

constexpr std::uint32_t Rotate(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// One 64-byte block into the hash state.
void Compress(Sha256State& h, const unsigned char* block) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
               std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = k + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) +
                                 ((e & f) ^ (~e & g)) + kSha256Round[static_cast<std::size_t>(i)] +
                                 w[i];
        const std::uint32_t t2 =
            (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

} // namespace

void Sha256BlocksPortable(Sha256State& state, const unsigned char* blocks, std::size_t count) {
    for (std::size_t b = 0; b < count; ++b)
        Compress(state, blocks + 64 * b);
}

#ifndef NORVANE_HAVE_SHA_EXTENSIONS
bool Sha256ExtensionsBuiltAndPresent() {
    return false;
}

void Sha256BlocksShaExtensions(Sha256State& state, const unsigned char* blocks, std::size_t count) {
    Sha256BlocksPortable(state, blocks, count);
}
#endif

bool HasSha256Extensions() {
    static const bool has = Sha256ExtensionsBuiltAndPresent();
    return has;
}

std::string Sha256Hex(std::string_view bytes) {
    return Sha256Hex(bytes,
                     HasSha256Extensions() ? Sha256Path::ShaExtensions : Sha256Path::Portable);
}

std::string Sha256Hex(std::string_view bytes, Sha256Path path) {
    const auto blocksInto = path == Sha256Path::ShaExtensions && HasSha256Extensions()
                                ? Sha256BlocksShaExtensions
                                : Sha256BlocksPortable;
    Sha256State h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t whole = bytes.size() / 64;
    blocksInto(h, data, whole);
    // The rest, the bit 1, zeros, and the length in bits as 64 bits big-endian: one or two
    // blocks.
    unsigned char tail[128] = {};
    const std::size_t rest = bytes.size() - whole * 64;
    for (std::size_t i = 0; i < rest; ++i)
        tail[i] = data[whole * 64 + i];
    tail[rest] = 0x80;
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(bits >> (8 * i));
    blocksInto(h, tail, tailSize / 64);
    constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (const std::uint32_t word : h)
        for (int shift = 28; shift >= 0; shift -= 4)
            hex += kHex[(word >> shift) & 15];
    return hex;
}

} // namespace norvane::fullmodel
