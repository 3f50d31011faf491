// sha256.cpp - the SHA-256 digest of a file's bytes, as lowercase hex.
#include "sha256.h"

#include <dlfcn.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <stdexcept>

namespace norvane::fullmodel {
namespace {

#define NORVANE_TEXT_OF(x) #x
#define NORVANE_TEXT(x) NORVANE_TEXT_OF(x)
// OpenSSL's crypto library by the name its headers were made for ("libcrypto.so.3").
constexpr const char* kCryptoLibrary = "libcrypto.so." NORVANE_TEXT(OPENSSL_SHLIB_VERSION);

// The two calls of libcrypto a digest needs. The library is opened the first time a digest is
// asked for, not when the program starts: a program that never opens a full model (zelkori until
// Field Details or View, Lines Model takes one) never loads it.
struct Crypto {
    decltype(&EVP_Digest) Digest = nullptr;
    decltype(&EVP_sha256) Sha256 = nullptr;
    std::string Problem;
};

const Crypto& OpenCrypto() {
    static const Crypto crypto = [] {
        Crypto c;
        if (void* library = ::dlopen(kCryptoLibrary, RTLD_NOW | RTLD_LOCAL)) {
            c.Digest = reinterpret_cast<decltype(&EVP_Digest)>(::dlsym(library, "EVP_Digest"));
            c.Sha256 = reinterpret_cast<decltype(&EVP_sha256)>(::dlsym(library, "EVP_sha256"));
        }
        if (c.Digest == nullptr || c.Sha256 == nullptr) {
            const char* reason = ::dlerror();
            c.Problem = std::string("SHA-256 needs ") + kCryptoLibrary + ": " +
                        (reason != nullptr ? reason : "it does not load");
        }
        return c;
    }();
    return crypto;
}

} // namespace

std::string Sha256Hex(std::string_view bytes) {
    const Crypto& crypto = OpenCrypto();
    if (!crypto.Problem.empty())
        throw std::runtime_error(crypto.Problem);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (crypto.Digest(bytes.data(), bytes.size(), digest, &length, crypto.Sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

} // namespace norvane::fullmodel
