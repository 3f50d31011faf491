// number_text.cpp - reading whole and decimal numbers from field texts, with the conversion errors.
#include "number_text.h"

#include <charconv>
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

[[noreturn]] void Fail(std::string_view text, const char* kind) {
    throw ConvertError("'" + std::string(text) + "' is not a valid " + kind + " value");
}

} // namespace

std::int32_t ReadWhole(std::string_view text) {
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

long double ReadDecimal(std::string_view text, char decimalSeparator) {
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

} // namespace norvane
