// record_hex.cpp - a call's 43-byte record as hexadecimal text, for readable comparisons.
#include "record_hex.h"

#include <cstdio>
#include <cstring>

namespace norvane::test {

std::string Hex(const TFieldResult& record) {
    unsigned char bytes[sizeof record];
    std::memcpy(bytes, &record, sizeof record);
    std::string out;
    char two[3];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

} // namespace norvane::test
