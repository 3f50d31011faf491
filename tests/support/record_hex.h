// record_hex.h - a call's 43-byte record as hexadecimal text, for readable comparisons.
#pragma once

#include "zelkor.h"

#include <string>

namespace norvane::test {

// The 43 bytes of the record, two lower-case hexadecimal digits each.
std::string Hex(const TFieldResult& record);

} // namespace norvane::test
