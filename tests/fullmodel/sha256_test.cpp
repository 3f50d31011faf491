// sha256_test.cpp - the file digest against the published SHA-256 test vectors.
#include "sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
    // The second round runs on the library opened by the first.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases)
            EXPECT_EQ(norvane::fullmodel::Sha256Hex(c.Bytes), c.Hex) << c.Bytes;
    }
}

} // namespace
