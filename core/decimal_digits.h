// decimal_digits.h - the leading significant decimal digits of a real, rounded as printf rounds
// them, by integer arithmetic; and the "%.14Lg" text built from them.
#pragma once

#include <string>

namespace norvane {

// |v| rounded to Count significant digits: Digits[0..Count-1] ('0'..'9') times
// 10^(Exponent - Count + 1), that is d1.d2...dN x 10^Exponent. Zero gives Count zeros and
// exponent 0.
struct DecimalDigits {
    char Digits[20];
    int Count = 0;
    int Exponent = 0;
    bool Negative = false;
};

// The digits of a finite v for count 1..19, rounded to nearest with ties to even on the exact
// binary value: the digits and exponent that snprintf("%.*Le", count - 1, v) writes. Values whose
// exact scaling would need more than 128-bit integers are handed to snprintf itself.
DecimalDigits ToDecimalDigits(long double v, int count) noexcept;

// The text snprintf("%.14Lg", v) writes, for any v.
std::string PreciseText(long double v);

// Room for that text ("-1.2345678901234e-4951" has 22 characters) and what writing it moves.
inline constexpr int kPreciseTextMax = 32;

// Writes the same text at out, which has room for kPreciseTextMax characters (beyond the text's
// end they may be overwritten), without a terminating zero, and returns the end of the text: for
// a caller that builds long texts without a string per number. The double's is the text of the
// same value as a long double, made without the extended format.
char* WritePreciseText(char* out, long double v) noexcept;
char* WritePreciseText(char* out, double v) noexcept;

} // namespace norvane
