// format_float.h - writing a real by a number pattern such as "##0.0", "######0.0" or "000.000".
#pragma once

#include <string>
#include <string_view>

namespace norvane {

// Writes value by pattern: before the point, "0" is a digit always written and "#" a digit
// written only when significant (all integer digits are written, however many); after the point,
// "0" is a decimal always written and "#" one written only when it is not a trailing zero. The
// point stands for decimalSeparator. The value is first taken to 15 significant decimal digits,
// which are then rounded half away from zero to the pattern's decimals. A negative value gets a
// leading "-" unless it rounds to zero. No thousands separator is ever written.
std::string FormatFloat(std::string_view pattern, long double value, char decimalSeparator);

// FormatFloat's text appended to out.
void AppendFormatted(std::string& out, std::string_view pattern, long double value,
                     char decimalSeparator);

// A pattern read once (for a caller that writes many numbers by it): the integer digits always
// written, the decimals always written and the most decimals written.
struct NumberPattern {
    int MinIntegerDigits = 0;
    int MinDecimals = 0;
    int MaxDecimals = 0;
};

constexpr NumberPattern ReadNumberPattern(std::string_view pattern) {
    NumberPattern p;
    bool afterPoint = false;
    for (const char c : pattern) {
        if (c == '.') {
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            if (!afterPoint) {
                p.MinIntegerDigits += (c == '0');
            } else {
                ++p.MaxDecimals;
                if (c == '0')
                    p.MinDecimals = p.MaxDecimals;
            }
        }
    }
    return p;
}

void AppendFormatted(std::string& out, const NumberPattern& pattern, long double value,
                     char decimalSeparator);
void AppendFormatted(std::string& out, const NumberPattern& pattern, double value,
                     char decimalSeparator);

// The same text by the rule itself, through the 15 digits: FormatFloat takes most doubles
// straight from their binary value instead, and this for the rest (tests compare the two).
std::string FormatFloatByDigits(std::string_view pattern, long double value, char decimalSeparator);

// From this size on, FormatListed writes the exponent form.
inline constexpr long double kLargestPlainListed = 1e15L;

// FormatFloat's text, but for a value of at least kLargestPlainListed in size the exponent form
// with six decimals ("1.234568E+20", "-3.000000E+115"), which a listing can show in its column,
// instead of an integer of dozens or hundreds of digits.
std::string FormatListed(std::string_view pattern, long double value, char decimalSeparator);

} // namespace norvane
