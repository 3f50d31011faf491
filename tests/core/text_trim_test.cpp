// text_trim_test.cpp - each trim strips what its name says, at the ends it names and nowhere else.
#include "text_trim.h"

#include <gtest/gtest.h>

using namespace norvane;

namespace {

TEST(TextTrimTest, EachStripsItsOwnBlanks) {
    const struct {
        std::string_view Text;
        std::string_view Spaces, SpacesAndTabs, Whitespace;
    } cases[] = {
        {"", "", "", ""},
        {"  a b  ", "a b", "a b", "a b"},
        {"\t a \t", "\t a \t", "a", "a"},
        {"\r\n a\v\f", "\r\n a\v\f", "\r\n a\v\f", "a"},
        {" \t ", "\t", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimSpaces(c.Text), c.Spaces) << c.Text;
        EXPECT_EQ(TrimSpacesAndTabs(c.Text), c.SpacesAndTabs) << c.Text;
        EXPECT_EQ(TrimWhitespace(c.Text), c.Whitespace) << c.Text;
    }
}

TEST(TextTrimTest, TrailingStripsOnlyTheEnd) {
    const struct {
        std::string_view Text, Trailing, Trimmed;
    } cases[] = {
        {"", " \n.", ""}, {" a. b.\n", " \n.", " a. b"}, {"a . \n. ", " \n.", "a"},
        {"...", ".", ""}, {"a\t", " ", "a\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimTrailing(c.Text, c.Trailing), c.Trimmed) << c.Text;
}

} // namespace
