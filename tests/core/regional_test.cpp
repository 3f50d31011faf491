// regional_test.cpp - reading the regional settings from an INI file or the locale.
#include "finishes_within.h"
#include "regional.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace norvane {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

RegionalSettings FromIni(const std::string& text) {
    const std::string path = test::FreshDirectory() + "intl.ini";
    test::WriteFile(path, text);
    ScopedEnv env("NORVANE_INTL", path.c_str());
    return ReadRegionalSettings();
}

TEST(RegionalSettings, ReadsTheIntlSection) {
    const RegionalSettings s = FromIni("; comment\r\n[other]\r\nsDecimal=;\r\n"
                                       "[Intl]\r\nSSHORTDATE = dd.MM.yyyy \r\nsDate=.\r\n"
                                       "sDecimal=,\r\nsThousand= '\r\n[after]\r\nsDate=-\r\n");
    EXPECT_EQ(s.ShortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(s.DateSeparator, '.');
    EXPECT_EQ(s.DecimalSeparator, ',');
    EXPECT_EQ(s.ThousandSeparator, '\'');
}

TEST(RegionalSettings, MissingKeysTakeTheDefaults) {
    for (const char* text : {"[intl]\nsDate=-\n", "", "[other]\nsShortDate=yyyy-MM-dd\n"}) {
        const RegionalSettings s = FromIni(text);
        EXPECT_EQ(s.ShortDateFormat, "m/d/yy");
        EXPECT_EQ(s.DecimalSeparator, '.');
        EXPECT_EQ(s.ThousandSeparator, ',');
    }
    EXPECT_EQ(FromIni("[intl]\nsDate=-\n").DateSeparator, '-');
    EXPECT_EQ(FromIni("[other]\nsDate=-\n").DateSeparator, '/');
    ScopedEnv env("NORVANE_INTL", "/nonexistent/intl.ini");
    EXPECT_EQ(ReadRegionalSettings().ShortDateFormat, "m/d/yy");
}

TEST(RegionalSettings, AShortDateFormatKeepsAtMost15Characters) {
    EXPECT_EQ(FromIni("[intl]\nsShortDate=dd/MM/yyyy/extra/long\n").ShortDateFormat,
              "dd/MM/yyyy/extr");
}

void ExpectTheDefaults(const RegionalSettings& s) {
    EXPECT_EQ(s.ShortDateFormat, "m/d/yy");
    EXPECT_EQ(s.DateSeparator, '/');
    EXPECT_EQ(s.DecimalSeparator, '.');
    EXPECT_EQ(s.ThousandSeparator, ',');
}

// A settings file that never ends or never delivers must not hold up the library's load.
TEST(RegionalSettings, AFileThatIsNoRegularFileGivesTheDefaultsAtOnce) {
    const std::string fifo = test::FreshDirectory() + "intl.fifo";
    test::MakeFifo(fifo);
    for (const std::string& path : {fifo, std::string("/dev/urandom"), test::FreshDirectory()}) {
        SCOPED_TRACE(path);
        ScopedEnv env("NORVANE_INTL", path.c_str());
        RegionalSettings s;
        s.ShortDateFormat = "not read";
        EXPECT_TRUE(
            test::FinishesWithin(std::chrono::seconds(30), [&] { s = ReadRegionalSettings(); }));
        ExpectTheDefaults(s);
    }
}

TEST(RegionalSettings, OfALongFileOnlyTheFirst64KiBCount) {
    std::string text = "[intl]\nsDecimal=,\n";
    while (text.size() <= 64 * 1024)
        text += "; a comment that fills the file\n";
    text += "sDate=-\n";
    const RegionalSettings s = FromIni(text);
    EXPECT_EQ(s.DecimalSeparator, ',');
    EXPECT_EQ(s.DateSeparator, '/') << "a key after the first 64 KiB";
}

TEST(RegionalSettings, SeparatorsThatCannotSeparateKeepTheirDefaults) {
    const struct {
        const char* value;
        char decimal; // as sDecimal
        char date;    // as sDate
    } cases[] = {
        {"0", '.', '/'},
        {"9", '.', '/'},
        {"+", '.', '+'},
        {"-", '.', '-'},
        {"e", '.', 'e'},
        {"E", '.', 'E'},
        {"\x01", '.', '/'},
        {"\x7F", '.', '/'},
        {"\x1F", '.', '/'},
        {",", ',', ','},
        {".", '.', '.'},
        {"'", '\'', '\''},
        // Multibyte UTF-8 characters: the middle dot, the Arabic decimal separator, a no-break
        // space; a lone byte above 0x7F.
        {"\xC2\xB7", '.', '/'},
        {"\xD9\xAB", '.', '/'},
        {"\xE2\x80\xAF", '.', '/'},
        {"\xB7", '.', '/'},
    };
    for (const auto& c : cases) {
        const std::string value = c.value;
        EXPECT_EQ(FromIni("[intl]\nsDecimal=" + value + "\n").DecimalSeparator, c.decimal)
            << "sDecimal=" << value;
        EXPECT_EQ(FromIni("[intl]\nsDecimal=;\nsDate=" + value + "\n").DateSeparator, c.date)
            << "sDate=" << value;
    }
}

// One mark cannot separate both a date and a decimal ("13/7 W" beside "13/7/2025"): the decimal
// separator takes its default, and the date separator too where that default is its own; the
// program is told what was refused.
TEST(RegionalSettings, ADecimalSeparatorEqualToTheDateSeparatorIsRefused) {
    const struct {
        const char* ini;
        char decimal, date;
    } cases[] = {
        {"[intl]\nsDecimal=/\n", '.', '/'},
        {"[intl]\nsDecimal=:\nsDate=:\n", '.', ':'},
        {"[intl]\nsDecimal=,\nsDate=,\n", '.', ','},
    };
    for (const auto& c : cases) {
        const RegionalSettings s = FromIni(c.ini);
        EXPECT_EQ(s.DecimalSeparator, c.decimal) << c.ini;
        EXPECT_EQ(s.DateSeparator, c.date) << c.ini;
        ASSERT_EQ(s.Refused.size(), 1u) << c.ini;
        EXPECT_NE(s.Refused[0].find("is the date separator too"), std::string::npos);
    }
    EXPECT_EQ(FromIni("[intl]\nsDecimal=,\nsDate=,\n").Refused[0],
              "the decimal separator ',' is the date separator too: '.' is used");
    // A '.' in both is the default decimal point beside the dates' own: both stay.
    for (const char* ini : {"[intl]\nsDecimal=.\nsDate=.\n", "[intl]\nsDate=.\n"}) {
        const RegionalSettings s = FromIni(ini);
        EXPECT_EQ(s.DecimalSeparator, '.') << ini;
        EXPECT_EQ(s.DateSeparator, '.') << ini;
        EXPECT_TRUE(s.Refused.empty()) << ini;
    }
    const RegionalSettings german = FromIni("[intl]\nsDecimal=,\nsDate=.\nsThousand=.\n");
    EXPECT_EQ(german.DecimalSeparator, ',');
    EXPECT_EQ(german.DateSeparator, '.');
    EXPECT_EQ(german.ThousandSeparator, '.');
    EXPECT_TRUE(german.Refused.empty());
}

// A thousands separator of several bytes (a no-break space, U+202F, of many locales) or a
// control character keeps ',', and is said to, not silently.
TEST(RegionalSettings, AThousandsSeparatorThatIsNoOneByteCharacterIsSaid) {
    for (const char* value : {"\xE2\x80\xAF", "\xC2\xA0", "\xC2\xB7", "\xB7", "\x01"}) {
        const RegionalSettings s = FromIni(std::string("[intl]\nsThousand=") + value + "\n");
        EXPECT_EQ(s.ThousandSeparator, ',') << value;
        ASSERT_EQ(s.Refused.size(), 1u) << value;
        EXPECT_NE(s.Refused[0].find("thousands separator"), std::string::npos);
        EXPECT_NE(s.Refused[0].find("',' is used"), std::string::npos);
    }
    for (const char* value : {"'", ".", " "}) {
        const RegionalSettings s = FromIni(std::string("[intl]\nsThousand=") + value + "x\n");
        EXPECT_TRUE(s.Refused.empty()) << value;
    }
    EXPECT_EQ(FromIni("[intl]\nsThousand='\n").ThousandSeparator, '\'');
}

TEST(RegionalSettings, TheCLocaleMapsToTheDefaults) {
    ScopedEnv intl("NORVANE_INTL", nullptr);
    ScopedEnv all("LC_ALL", "C");
    const RegionalSettings s = ReadRegionalSettings();
    EXPECT_EQ(s.ShortDateFormat, "MM/dd/yy");
    EXPECT_EQ(s.DateSeparator, '/');
    EXPECT_EQ(s.DecimalSeparator, '.');
    EXPECT_EQ(s.ThousandSeparator, ',') << "the C locale has no thousands separator";
}

TEST(RegionalSettings, MapsLocaleDateFormats) {
    const struct {
        const char* strftime;
        const char* format;
        char separator;
    } cases[] = {
        {"%m/%d/%y", "MM/dd/yy", '/'},   {"%d.%m.%Y", "dd/MM/yyyy", '.'},
        {"%Y-%m-%d", "yyyy/MM/dd", '-'}, {"%D", "MM/dd/yy", '/'},
        {"%F", "yyyy/MM/dd", '-'},       {"%e/%m/%Y", "d/MM/yyyy", '/'},
        {"%d-%m-%y", "dd/MM/yy", '-'},
    };
    for (const auto& c : cases) {
        const auto got = MapLocaleDateFormat(c.strftime);
        ASSERT_TRUE(got) << c.strftime;
        EXPECT_EQ(got->ShortDateFormat, c.format) << c.strftime;
        EXPECT_EQ(got->DateSeparator, c.separator) << c.strftime;
    }
    for (const char* f : {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "%d.%m.%Y.", "%d/%m-%Y",
                          "%a %d %b %Y", "%d%m%Y", "%d/%m", "%d/%d/%Y", "", "%x"})
        EXPECT_FALSE(MapLocaleDateFormat(f)) << f;
}

} // namespace
} // namespace norvane
