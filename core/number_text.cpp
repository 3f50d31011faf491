// number_text.cpp - every reader of numbers from text, each named by its rule: the windows'
// fields, the command line's values, and decimal years.
#include "number_text.h"

#include "date_text.h"
#include "text_trim.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace norvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

// Length of the run of digits at the start of s.
std::size_t DigitRun(std::string_view s) {
    return SkipDigits(s, 0);
}

// A decimal of at most 19 digits without an exponent, sign and digits only: its digits as a
// whole number below 2^64 and a power of ten up to 10^19 are both exact in long double, and
// one division, rounded to nearest as every long double operation is, gives the nearest long
// double to the decimal: what std::from_chars gives for it, without the C library's scan.
constexpr long double kExactPowersOfTen[20] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                               1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                               1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};

long double ShortDecimal(std::string_view number, std::size_t fraction) noexcept {
    const bool negative = number.front() == '-';
    std::uint64_t digits = 0;
    for (char c : number)
        if (IsDigit(c))
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    const long double magnitude = static_cast<long double>(digits) / kExactPowersOfTen[fraction];
    return negative ? -magnitude : magnitude;
}

[[noreturn]] void Fail(std::string_view text, const char* kind) {
    throw ConvertError("'" + std::string(text) + "' is not a valid " + kind + " value");
}

} // namespace

std::int32_t ReadFieldWhole(std::string_view text) {
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t first = i;
    i = SkipDigits(text, i);
    if (i == first || i != text.size()) {
        Fail(text, "integer");
    }
    std::int64_t value = 0;
    for (std::size_t k = first; k < i; ++k) {
        value = value * 10 + (text[k] - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            Fail(text, "integer");
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        Fail(text, "integer");
    }
    return static_cast<std::int32_t>(value);
}

long double ReadFieldDecimal(std::string_view text, char decimalSeparator) {
    std::size_t i = SkipBlanks(text, 0);
    std::string plain; // the number with '.' as its point, for from_chars
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            plain.push_back('-');
        }
        ++i;
    }
    std::size_t start = i;
    i = SkipDigits(text, i);
    plain.append(text.substr(start, i - start));
    bool mantissa = i > start;
    if (i < text.size() && text[i] == decimalSeparator) {
        mantissa = true;
        plain.push_back('.');
        start = ++i;
        i = SkipDigits(text, i);
        plain.append(text.substr(start, i - start));
    }
    if (!mantissa) {
        Fail(text, "floating point");
    }
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            plain.push_back(text[i]);
            ++i;
        }
        start = i;
        i = SkipDigits(text, i);
        if (i == start) {
            Fail(text, "floating point");
        }
        plain.append(text.substr(start, i - start));
    }
    if (SkipBlanks(text, i) != text.size()) {
        Fail(text, "floating point");
    }
    // A lone point or "-." carries no digit at all: it reads as zero.
    if (plain == "." || plain == "-.") {
        return 0.0L;
    }
    if (plain.front() == '.' || (plain.size() > 1 && plain[0] == '-' && plain[1] == '.')) {
        plain.insert(plain.find('.'), "0");
    }
    long double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (negativeExponent) {
            return 0.0L;
        }
        Fail(text, "floating point");
    }
    if (error != std::errc{} || end != plain.data() + plain.size()) {
        Fail(text, "floating point");
    }
    return value;
}

std::optional<long double> ReadPointDecimal(std::string_view text) noexcept {
    const std::string_view s = TrimSpaces(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t whole = DigitRun(s.substr(i));
    i += whole;
    std::size_t fraction = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fraction = DigitRun(s.substr(i));
        i += fraction;
    }
    if (whole + fraction == 0)
        return std::nullopt;
    const bool exponentless = i == s.size();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const std::size_t exponent = DigitRun(s.substr(i));
        if (exponent == 0)
            return std::nullopt;
        i += exponent;
    }
    if (i != s.size())
        return std::nullopt;
    // from_chars takes no leading '+'.
    std::string_view number = s;
    if (number.front() == '+')
        number.remove_prefix(1);
    if (exponentless && whole + fraction <= 19)
        return ShortDecimal(number, fraction);
    long double v = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (ec != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return v;
}

std::optional<int> ReadPlainWhole(std::string_view text) noexcept {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::optional<CivilDate> ReadDecimalYear(std::string_view text) noexcept {
    text = TrimSpaces(text);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() < 6 || text[4] != '.')
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 4 && !digit(text[i]))
            return std::nullopt;
    const int year =
        (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    if (year < 1)
        return std::nullopt;
    const std::int32_t first = DayNumber(year, 1, 1);
    const std::int64_t length = DayNumber(year + 1, 1, 1) - first;
    // The whole days in length x 0.ddd..., exactly: long multiplication from the last digit,
    // keeping only what carries into the integer part.
    std::int64_t carry = 0;
    for (std::size_t i = text.size(); i-- > 5;)
        carry = ((text[i] - '0') * length + carry) / 10;
    return DateOfDayNumber(static_cast<std::int32_t>(first + carry));
}

} // namespace norvane
