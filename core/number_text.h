// number_text.h - every reader of numbers from text, each named by its rule: the windows' fields,
// the command line's values, and decimal years.
#pragma once

#include "calendar.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvane {

// The error raised when a text does not convert; what() is the message the user sees.
class ConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// ---- The windows' fields: errors are thrown as ConvertError ----

// Reads a field's text as a whole number: leading blanks, an optional sign, decimal digits and
// nothing after them. Throws ConvertError("'<text>' is not a valid integer value") otherwise,
// also when the value lies outside the 32-bit range.
std::int32_t ReadFieldWhole(std::string_view text);

// Reads a field's text as a decimal number: leading blanks, an optional sign, digits optionally
// followed by decimalSeparator (the regional one) and more digits (at least a digit or the
// separator), an optional exponent ("E" or "e", optional sign, digits), trailing blanks. Throws
// ConvertError("'<text>' is not a valid floating point value") otherwise, also when the value is
// beyond the range of long double; a value too small for it reads as zero.
long double ReadFieldDecimal(std::string_view text, char decimalSeparator);

// ---- The command line and CSV input: nothing when the text does not read ----

// Reads a decimal number written with '.' whatever the regional settings: optional spaces, an
// optional sign, digits with an optional '.' and more digits (at least one digit), an optional
// exponent, optional spaces. Nothing for anything else and for values beyond the long double
// range.
std::optional<long double> ReadPointDecimal(std::string_view text) noexcept;

// Reads a whole number written as an optional '-' and decimal digits, nothing else (no blanks,
// no '+'); nothing for anything else and for values outside the range of int.
std::optional<int> ReadPlainWhole(std::string_view text) noexcept;

// Reads a decimal year as the field model tables give them ("2022.5", "2020.0"): four digits, a
// point and at least one digit, spaces around them allowed. The result is the calendar day that
// contains that instant, the fraction counting the year's own 365 or 366 days: 2022.5 is 2 July
// 2022, 2020.0 is 1 January 2020. Nothing for any other text and for the year 0.
std::optional<CivilDate> ReadDecimalYear(std::string_view text) noexcept;

} // namespace norvane
