// number_text.h - reading whole and decimal numbers from field texts, with the conversion errors.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvane {

// The error raised when a text does not convert; what() is the message the user sees.
class ConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads text as a whole number: leading blanks, an optional sign, decimal digits and nothing
// after them. Throws ConvertError("'<text>' is not a valid integer value") otherwise, also when
// the value lies outside the 32-bit range.
std::int32_t ReadWhole(std::string_view text);

// Reads text as a decimal number: leading blanks, an optional sign, digits optionally followed by
// decimalSeparator and more digits (at least a digit or the separator), an optional exponent
// ("E" or "e", optional sign, digits), trailing blanks. Throws
// ConvertError("'<text>' is not a valid floating point value") otherwise, also when the value is
// beyond the range of long double; a value too small for it reads as zero.
long double ReadDecimal(std::string_view text, char decimalSeparator);

} // namespace norvane
