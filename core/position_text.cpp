// position_text.cpp - positions in degrees: degrees plus minutes, and reading a latitude or
// longitude written as decimal degrees or degrees:minutes.
#include "position_text.h"

#include "number_text.h"
#include "real48.h"
#include "text_trim.h"

#include <cctype>
#include <charconv>
#include <string>

namespace norvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the run of digits at the start of s.
std::size_t DigitRun(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && IsDigit(s[n]))
        ++n;
    return n;
}

// Rounds v to a Real48 and widens it again; nothing when it cannot be stored.
std::optional<long double> AsReal48(long double v) {
    Real48 r{};
    if (!TryStore(v, r))
        return std::nullopt;
    return Widen(r);
}

} // namespace

std::optional<Real48> DegreesPlusMinutes(long double degrees, long double minutes) noexcept {
    Real48 held{};
    if (!TryStore(minutes, held) || Widen(held) > 60 || Widen(held) < 0)
        return std::nullopt;
    if (!TryStore(degrees + Widen(held) / 60, held))
        return std::nullopt;
    return held;
}

std::optional<long double> ReadPosition(std::string_view text, Axis axis) noexcept {
    std::string_view s = TrimSpaces(text);
    if (s.empty())
        return std::nullopt;
    const char positive = axis == Axis::Latitude ? 'N' : 'E';
    const char negative = axis == Axis::Latitude ? 'S' : 'W';
    const long double limit = axis == Axis::Latitude ? 90 : 180;

    int sign = 0; // 0: none given
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(s.back())));
    if (last == positive || last == negative) {
        sign = last == positive ? 1 : -1;
        s = TrimSpaces(s.substr(0, s.size() - 1));
        if (s.empty() || s.front() == '+' || s.front() == '-')
            return std::nullopt;
    }

    long double magnitude = 0;
    bool negativeText = false;
    const std::size_t colon = s.find(':');
    if (colon == std::string_view::npos) {
        const auto v = ReadPointDecimal(s);
        if (!v)
            return std::nullopt;
        negativeText = *v < 0 || (s.front() == '-');
        const auto stored = AsReal48(*v < 0 ? -*v : *v);
        if (!stored)
            return std::nullopt;
        magnitude = *stored;
    } else {
        std::string_view degrees = s.substr(0, colon);
        if (!degrees.empty() && (degrees.front() == '+' || degrees.front() == '-')) {
            negativeText = degrees.front() == '-';
            degrees.remove_prefix(1);
        }
        if (degrees.empty() || DigitRun(degrees) != degrees.size() || degrees.size() > 3)
            return std::nullopt;
        const std::string_view minutesText = s.substr(colon + 1);
        if (minutesText.empty() || minutesText.front() == '+' || minutesText.front() == '-')
            return std::nullopt;
        const auto minutes = ReadPointDecimal(minutesText);
        if (!minutes)
            return std::nullopt;
        int whole = 0;
        std::from_chars(degrees.data(), degrees.data() + degrees.size(), whole);
        const auto sum = DegreesPlusMinutes(whole, *minutes);
        if (!sum)
            return std::nullopt;
        magnitude = Widen(*sum);
    }
    if (!(magnitude <= limit))
        return std::nullopt;
    if (sign != 0 && negativeText)
        return std::nullopt;
    const bool south = sign < 0 || negativeText;
    return south ? -magnitude : magnitude;
}

} // namespace norvane
