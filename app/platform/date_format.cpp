// date_format.cpp - the short date format: its normalisation to yyyy, MM, dd and writing a date by
// it.
#include "platform/date_format.h"

#include "platform/program_settings.h"
#include "regional.h"

#include <cctype>

namespace norvane {
namespace {

void ReplaceAll(std::string& text, char from, char to) {
    for (auto i = text.find(from); i != std::string::npos; i = text.find(from)) {
        text[i] = to;
    }
}

// Grows the first run of letter until the text contains `letter` repeated `length` times.
bool Grow(std::string& text, char letter, std::size_t length) {
    const std::string wanted(length, letter);
    while (text.find(wanted) == std::string::npos) {
        if (text.size() >= kMaxShortDateFormat) {
            return false; // the insertion would drop the last character: no end in sight
        }
        text.insert(text.find(letter), 1, letter);
    }
    return true;
}

std::string TwoDigits(int value) {
    std::string s = std::to_string(value);
    return s.size() < 2 ? "0" + s : s;
}

// Day of the week, 0 for Sunday, of a proleptic Gregorian date.
int Weekday(int year, int month, int day) {
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) {
        --year;
    }
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

} // namespace

std::optional<std::string> NormalisedShortDateFormat(std::string_view format) {
    std::string text(format.substr(0, kMaxShortDateFormat));
    ReplaceAll(text, 'Y', 'y');
    ReplaceAll(text, 'm', 'M');
    ReplaceAll(text, 'D', 'd');
    for (char letter : {'y', 'M', 'd'}) {
        if (text.find(letter) == std::string::npos) {
            return std::nullopt;
        }
    }
    if (!Grow(text, 'y', 4) || !Grow(text, 'M', 2) || !Grow(text, 'd', 2)) {
        return std::nullopt;
    }
    return text;
}

void NormaliseProgramShortDateFormat() {
    if (auto normalised = NormalisedShortDateFormat(ProgramSettings().ShortDateFormat)) {
        ProgramSettings().ShortDateFormat = *normalised;
    }
}

std::string FormatDate(std::string_view format, char separator, int year, int month, int day) {
    static const char* const monthNames[] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
    static const char* const dayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == 'y' || lower == 'm' || lower == 'd') {
            std::size_t run = 1;
            while (i + run < format.size() &&
                   std::tolower(static_cast<unsigned char>(format[i + run])) == lower) {
                ++run;
            }
            i += run;
            if (lower == 'y') {
                out += run <= 2 ? TwoDigits(year % 100) : std::to_string(year);
                continue;
            }
            const int number = lower == 'm' ? month : day;
            const std::string name =
                lower == 'm' ? monthNames[month - 1] : dayNames[Weekday(year, month, day)];
            if (run == 1) {
                out += std::to_string(number);
            } else if (run == 2) {
                out += TwoDigits(number);
            } else if (run == 3) {
                out += name.substr(0, 3);
            } else {
                out += name;
            }
        } else if (c == '\'' || c == '"') {
            const auto close = format.find(c, i + 1);
            const auto end = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, end - i - 1));
            i = end == format.size() ? end : end + 1;
        } else {
            out.push_back(c == '/' ? separator : c);
            ++i;
        }
    }
    return out;
}

} // namespace norvane
