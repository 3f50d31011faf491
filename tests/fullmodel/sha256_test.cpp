// sha256_test.cpp - the file digest against the published SHA-256 test vectors, on each path.
#include "sha256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using norvane::fullmodel::Sha256Path;

// Every path this processor can take: the published digests must come out of each.
std::vector<Sha256Path> Paths() {
    std::vector<Sha256Path> paths = {Sha256Path::Portable};
    if (norvane::fullmodel::HasSha256Extensions())
        paths.push_back(Sha256Path::ShaExtensions);
    return paths;
}

TEST(Sha256Hex, GivesThePublishedDigestsAgainAndAgain) {
    struct Case {
        std::string Bytes;
        const char* Hex;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string("\0\xff", 2),
         "06eb7d6a69ee19e5fbdf749018d3d2abfa04bcbd1365db312eb86dc7169389b8"},
    };
    // The second round gives the same again.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(norvane::fullmodel::Sha256Hex(c.Bytes), c.Hex) << c.Bytes;
            for (const Sha256Path path : Paths())
                EXPECT_EQ(norvane::fullmodel::Sha256Hex(c.Bytes, path), c.Hex)
                    << c.Bytes << " path " << static_cast<int>(path);
        }
    }
}

// Lengths either side of where the padding takes a second block, and many blocks.
TEST(Sha256Hex, PadsEveryLengthAroundABlock) {
    const struct {
        std::size_t Length;
        const char* Hex;
    } cases[] = {
        {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {119, "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {128, "6836cf13bac400e9105071cd6af47084dfacad4e5e302c94bfed24e013afb73e"},
        {1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases)
        for (const Sha256Path path : Paths())
            EXPECT_EQ(norvane::fullmodel::Sha256Hex(std::string(c.Length, 'a'), path), c.Hex)
                << c.Length << " path " << static_cast<int>(path);
}

// Random bytes of random lengths, from empty to some blocks and beyond a coefficient file's
// size: the SHA extensions' path gives the plain path's digest for every one.
TEST(Sha256Hex, TheSameDigestOnEveryPathForRandomBytes) {
    if (!norvane::fullmodel::HasSha256Extensions())
        GTEST_SKIP() << "this processor has no SHA extensions";
    std::mt19937_64 random(20270103);
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 200; ++length)
        lengths.push_back(length);
    for (int k = 0; k < 40; ++k)
        lengths.push_back(std::uniform_int_distribution<std::size_t>(201, 1 << 19)(random));
    for (const std::size_t length : lengths) {
        std::string bytes(length, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xff);
        ASSERT_EQ(norvane::fullmodel::Sha256Hex(bytes, Sha256Path::ShaExtensions),
                  norvane::fullmodel::Sha256Hex(bytes, Sha256Path::Portable))
            << length;
    }
}

} // namespace
