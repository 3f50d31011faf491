// utf8_text_test.cpp - well-formed UTF-8 and the byte sequences that are not.
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsUtf8, TakesWellFormedTextOnly) {
    const struct {
        std::string Text;
        bool Utf8;
    } cases[] = {
        {"", true},
        {"WMM-2025", true},
        {"\xC3\x98rsted", true},        // two bytes
        {"\xE2\x80\xAF", true},         // three
        {"\xF0\x9F\xA7\xAD", true},     // four
        {"\xF4\x8F\xBF\xBF", true},     // U+10FFFF
        {"\xEF\xBF\xBD", true},         // U+FFFD itself
        {"\xFF", false},                // never in UTF-8
        {"\x80", false},                // a continuation byte alone
        {"\xC3", false},                // cut short
        {"\xE2\x82", false},            // cut short
        {"\xC0\xAF", false},            // overlong '/'
        {"\xE0\x80\xAF", false},        // overlong
        {"\xF0\x80\x80\xAF", false},    // overlong
        {"\xED\xA0\x80", false},        // a surrogate
        {"\xF4\x90\x80\x80", false},    // above U+10FFFF
        {"\xF5\x80\x80\x80", false},    // above U+10FFFF
        {std::string("a\0b", 3), true}, // NUL is ASCII
        {"ok\xC3\x98\xC3", false},      // cut short at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(norvane::IsUtf8(c.Text), c.Utf8) << c.Text;
}

} // namespace
