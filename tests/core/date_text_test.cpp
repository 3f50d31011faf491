// date_text_test.cpp - reading date texts by the short date format's order.
#include "date_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace norvane {
namespace {

constexpr int kThisYear = 2026; // what the tests pass as the current year

std::optional<std::int32_t> Read(const std::string& text, const char* format = "M/d/yyyy",
                                 char separator = '/') {
    return ReadDate(text, format, separator, kThisYear);
}

// The day numbers count days: differences are the days between two dates.
TEST(ReadDate, DifferencesAreDays) {
    struct Case {
        const char* from;
        const char* to;
        int days;
    } const cases[] = {
        {"01/01/1995", "07/01/1995", 181}, {"2/28/1900", "3/1/1900", 1},
        {"2/28/2000", "3/1/2000", 2},      {"2/28/2024", "3/1/2024", 2},
        {"12/31/1999", "1/1/2000", 1},     {"1/1/2000", "1/1/2001", 366},
        {"1/1/0100", "1/1/2000", 693960},  {"1/1/2000", "12/31/9999", 2921939},
    };
    for (const Case& c : cases) {
        const auto from = Read(c.from), to = Read(c.to);
        ASSERT_TRUE(from && to) << c.from << " " << c.to;
        EXPECT_EQ(*to - *from, c.days) << c.from << " " << c.to;
    }
}

TEST(ReadDate, ReadsTheFormsItAccepts) {
    struct Case {
        const char* text;
        const char* format;
        char separator;
        const char* same; // the same date written month-first with four-digit year
    } const cases[] = {
        {"7/1/1995", "m/d/yy", '/', "07/01/1995"},
        {"07/01/95", "MM/dd/yy", '/', "7/1/1995"}, // two-digit year: 1900s
        {"1/2/05", "M/d/yy", '/', "1/2/1905"},     // also below 10
        {"1/2/0", "M/d/yy", '/', "1/2/1900"},      // a year below 100
        {"1/2/0099", "M/d/yy", '/', "1/2/1999"},   // by value, not by digits
        {"3/4", "M/d/yyyy", '/', "3/4/2026"},      // two numbers: this year
        {"3/4", "dd/MM/yyyy", '/', "4/3/2026"},    // day first
        {"3/4", "yyyy/MM/dd", '/', "3/4/2026"},    // month and day
        {"13/02/2000", "dd/MM/yyyy", '/', "2/13/2000"},
        {"13.02.2000", "dd.MM.yyyy", '.', "2/13/2000"},
        {"2000-02-13", "yyyy-MM-dd", '-', "2/13/2000"},
        {"99-02-13", "yy-MM-dd", '-', "2/13/1999"},
        {"2/13/2000", "", '/', "2/13/2000"},               // no letter: month first
        {"2/13/2000", "xx/Mm/dD", '/', "2/13/2000"},       // the first letter counts, any case
        {" 2 / 13 / 2000 ", "M/d/yyyy", '/', "2/13/2000"}, // blanks
        {"02/13/02000", "M/d/yyyy", '/', "2/13/2000"},     // a leading zero is no digit too many
        {"2/29/2000", "M/d/yyyy", '/', "2/29/2000"},
        {"2/29/2024", "M/d/yyyy", '/', "2/29/2024"},
    };
    for (const Case& c : cases) {
        const auto got = ReadDate(c.text, c.format, c.separator, kThisYear);
        ASSERT_TRUE(got) << c.text << " as " << c.format;
        EXPECT_EQ(got, Read(c.same)) << c.text << " as " << c.format;
    }
}

TEST(ReadDate, RejectsWhatIsNoDate) {
    struct Case {
        const char* text;
        const char* format;
        char separator;
    } const cases[] = {
        {"2/30/2000", "M/d/yyyy", '/'}, // 30 February
        {"2/29/1900", "M/d/yyyy", '/'}, // no leap year
        {"2/29/2023", "M/d/yyyy", '/'},
        {"4/31/2000", "M/d/yyyy", '/'},
        {"13/1/2000", "M/d/yyyy", '/'},   // month-first, month 13
        {"1/13/2000", "dd/MM/yyyy", '/'}, // day-first, month 13
        {"0/1/2000", "M/d/yyyy", '/'},
        {"1/0/2000", "M/d/yyyy", '/'},
        {"1/1/19950", "M/d/yyyy", '/'}, // a fifth digit
        {"1/1/2000x", "M/d/yyyy", '/'}, // only blanks may follow
        {"1/1/2000/", "M/d/yyyy", '/'},
        {"1.1.2000", "M/d/yyyy", '/'},     // another separator
        {"01/01/1995", "yyyy/MM/dd", '/'}, // year first: day 1995
        {"", "M/d/yyyy", '/'},
        {"7", "M/d/yyyy", '/'},
        {"7/", "M/d/yyyy", '/'},
        {"7/1/", "M/d/yyyy", '/'},
        {"/1/2000", "M/d/yyyy", '/'},
        {"+1/1/2000", "M/d/yyyy", '/'},
        {"2/30", "M/d/yyyy", '/'}, // in the current year
        {"1/1/ABCD", "M/d/yyyy", '/'},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadDate(c.text, c.format, c.separator, kThisYear))
            << c.text << " as " << c.format;
}

TEST(ReadDate, IsYearFirst) {
    EXPECT_TRUE(IsYearFirst("yyyy-MM-dd"));
    EXPECT_TRUE(IsYearFirst("YY/m/d"));
    EXPECT_FALSE(IsYearFirst("dd/MM/yyyy"));
    EXPECT_FALSE(IsYearFirst("m/d/yy"));
    EXPECT_FALSE(IsYearFirst(""));
}

} // namespace
} // namespace norvane
