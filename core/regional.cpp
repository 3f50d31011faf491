// regional.cpp - the regional settings, from the INI file named by NORVANE_INTL or the locale.
#include "regional.h"

#include "regular_file.h"
#include "text_compare.h"
#include "text_trim.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

namespace norvane {

namespace {

// A settings file is a few lines; of a longer one only this much is read.
constexpr std::size_t kMaxIniText = 64 * 1024;

// Reads at most kMaxIniText bytes of the file into text, never waiting: only a regular file is
// read, so a FIFO, a terminal or a device such as /dev/zero or /dev/urandom gives false.
bool ReadIniText(const char* fileName, std::string& text) {
    const int fd = OpenRegularFile(fileName);
    if (fd < 0)
        return false;
    bool ok = true;
    text.resize(kMaxIniText);
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    text.resize(size);
    ::close(fd);
    return ok;
}

// Puts back the default of a separator that cannot separate: a decimal separator that could be
// part of a number (a digit, a sign, a blank, an exponent letter) and a date separator that
// could be part of a date's number or the blanks around it, or any control character, or a byte
// that is only part of a character (the first of a multibyte one, whose other bytes are lost).
void KeepUsableSeparators(RegionalSettings& settings) {
    const RegionalSettings defaults;
    const auto numberPart = [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return (c >= '0' && c <= '9') || c == ' ' || u < 0x20 || u >= 0x7F;
    };
    const char d = settings.DecimalSeparator;
    if (numberPart(d) || d == '+' || d == '-' || d == 'e' || d == 'E')
        settings.DecimalSeparator = defaults.DecimalSeparator;
    if (numberPart(settings.DateSeparator))
        settings.DateSeparator = defaults.DateSeparator;
    // One mark cannot tell a decimal from a date: 13.7 would read "13/7" beside "13/7/2025". The
    // decimal separator takes its default; where that is the date separator already ('.' in
    // both, as a settings file without sDecimal beside sDate=. gives them), both stay, the
    // date separator being the one the dates are read with.
    if (settings.DecimalSeparator == settings.DateSeparator &&
        settings.DecimalSeparator != defaults.DecimalSeparator) {
        settings.Refused.push_back(std::string("the decimal separator '") +
                                   settings.DecimalSeparator +
                                   "' is the date separator too: '.' is used");
        settings.DecimalSeparator = defaults.DecimalSeparator;
    }
}

// The thousands separator of text (a setting's value, not empty): its first character, or the
// default ',' with the reason in settings.Refused when that is a control character or not a
// character of one byte (the no-break spaces many locales group digits with are characters of
// two and three bytes).
void TakeThousandSeparator(std::string_view text, RegionalSettings& settings) {
    const auto u = static_cast<unsigned char>(text.front());
    if (u >= 0x20 && u < 0x7F) {
        settings.ThousandSeparator = text.front();
        return;
    }
    settings.ThousandSeparator = ',';
    settings.Refused.push_back("the thousands separator '" + std::string(text) +
                               "' is not one character of one byte: ',' is used");
}

// A separator from the locale counts only when it is one single byte.
bool SingleByte(const char* text, char& out) {
    if (text == nullptr || text[0] == '\0' || text[1] != '\0')
        return false;
    out = text[0];
    return true;
}

RegionalSettings ReadLocale() {
    RegionalSettings settings;
    // The locale the environment names (LANG, LC_*), without touching the process's own; the
    // process's own when the environment names none that exists.
    const locale_t loc = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, "", static_cast<locale_t>(0));
    const auto info = [loc](nl_item item) {
        return loc != static_cast<locale_t>(0) ? nl_langinfo_l(item, loc) : nl_langinfo(item);
    };
    if (const auto date = MapLocaleDateFormat(info(D_FMT))) {
        settings.ShortDateFormat = date->ShortDateFormat;
        settings.DateSeparator = date->DateSeparator;
    }
    SingleByte(info(RADIXCHAR), settings.DecimalSeparator);
    if (const char* thousands = info(THOUSEP); thousands != nullptr && thousands[0] != '\0')
        TakeThousandSeparator(thousands, settings);
    if (loc != static_cast<locale_t>(0))
        freelocale(loc);
    KeepUsableSeparators(settings);
    return settings;
}

} // namespace

std::optional<LocaleDateFormat> MapLocaleDateFormat(std::string_view f) {
    if (f == "%D")
        f = "%m/%d/%y";
    if (f == "%F")
        f = "%Y-%m-%d";
    LocaleDateFormat out{{}, '\0'};
    int fields = 0;
    unsigned seen = 0; // bit 0 day, bit 1 month, bit 2 year
    std::size_t i = 0;
    while (i < f.size()) {
        if (fields > 0) { // a separator between two fields
            const char sep = f[i];
            if (sep == '%' || static_cast<unsigned char>(sep) >= 0x80)
                return std::nullopt;
            if (out.DateSeparator != '\0' && sep != out.DateSeparator)
                return std::nullopt;
            out.DateSeparator = sep;
            out.ShortDateFormat += '/';
            if (++i >= f.size())
                return std::nullopt;
        }
        if (f[i] != '%' || i + 1 >= f.size())
            return std::nullopt;
        unsigned field = 0;
        switch (f[i + 1]) {
        case 'd':
            out.ShortDateFormat += "dd", field = 1;
            break;
        case 'e':
            out.ShortDateFormat += "d", field = 1;
            break;
        case 'm':
            out.ShortDateFormat += "MM", field = 2;
            break;
        case 'y':
            out.ShortDateFormat += "yy", field = 4;
            break;
        case 'Y':
            out.ShortDateFormat += "yyyy", field = 4;
            break;
        default:
            return std::nullopt;
        }
        if (seen & field)
            return std::nullopt;
        seen |= field;
        i += 2;
        ++fields;
    }
    if (seen != 7)
        return std::nullopt;
    return out;
}

// Section and key names ignore letter case, as the system's profile files do. Keys that are
// missing or empty keep their defaults.
RegionalSettings ReadIniSettings(std::string_view text) {
    RegionalSettings settings;
    std::string_view thousands; // the last sThousand's value
    bool inIntl = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = TrimWhitespace(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            inIntl = close != std::string_view::npos &&
                     EqualNoCase(TrimWhitespace(line.substr(1, close - 1)), "intl");
            continue;
        }
        const auto eq = line.find('=');
        if (!inIntl || eq == std::string_view::npos)
            continue;
        const std::string_view key = TrimWhitespace(line.substr(0, eq));
        const std::string_view value = TrimWhitespace(line.substr(eq + 1));
        if (value.empty())
            continue;
        if (EqualNoCase(key, "sShortDate"))
            settings.ShortDateFormat = std::string(value.substr(0, kMaxShortDateFormat));
        else if (EqualNoCase(key, "sDate"))
            settings.DateSeparator = value.front();
        else if (EqualNoCase(key, "sDecimal"))
            settings.DecimalSeparator = value.front();
        else if (EqualNoCase(key, "sThousand"))
            thousands = value;
    }
    if (!thousands.empty())
        TakeThousandSeparator(thousands, settings);
    KeepUsableSeparators(settings);
    return settings;
}

RegionalSettings ReadRegionalSettings() {
    const char* ini = std::getenv("NORVANE_INTL");
    if (ini == nullptr || ini[0] == '\0')
        return ReadLocale();
    std::string text;
    if (!ReadIniText(ini, text))
        return RegionalSettings{};
    return ReadIniSettings(text);
}

} // namespace norvane
