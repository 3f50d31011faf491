// sha256_extensions.cpp - SHA-256's block compression with the x86 SHA extensions.
//
// Compiled with -msha -msse4.1 and called only when the processor has both. The state is kept
// as the instructions want it, ABEF and CDGH in two vectors; each _mm_sha256rnds2_epu32 does two
// rounds, and _mm_sha256msg1/msg2_epu32 extend the message schedule four words at a time.
#include "sha256_blocks.h"

#include <cpuid.h>
#include <immintrin.h>

namespace norvane::fullmodel {

// Asked of the processor itself (CPUID: leaf 1, ECX bit 19 for SSE4.1; leaf 7, EBX bit 29 for
// SHA), since not every compiler's __builtin_cpu_supports knows "sha".
bool Sha256ExtensionsBuiltAndPresent() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & (1u << 19)) == 0)
        return false;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0)
        return false;
    return (b & (1u << 29)) != 0;
}

void Sha256BlocksShaExtensions(Sha256State& state, const unsigned char* blocks, std::size_t count) {
    // Each 32-bit word of the message is big-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    const __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
    const __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (std::size_t b = 0; b < count; ++b) {
        const unsigned char* block = blocks + 64 * b;
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i w[4]; // the schedule's last 16 words, four to a vector
        for (int j = 0; j < 4; ++j)
            w[j] = _mm_shuffle_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * j)), byteSwap);
        for (int j = 0; j < 16; ++j) {
            if (j >= 4) {
                // W[t] for four t from W[t-16], W[t-15], W[t-7] and W[t-2].
                __m128i next = _mm_sha256msg1_epu32(w[(j - 4) & 3], w[(j - 3) & 3]);
                next = _mm_add_epi32(next, _mm_alignr_epi8(w[(j - 1) & 3], w[(j - 2) & 3], 4));
                w[j & 3] = _mm_sha256msg2_epu32(next, w[(j - 1) & 3]);
            }
            __m128i k = _mm_add_epi32(
                w[j & 3], _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kSha256Round[4 * j])));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, k);
            k = _mm_shuffle_epi32(k, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, k);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

} // namespace norvane::fullmodel
