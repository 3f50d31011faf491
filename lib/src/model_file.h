// model_file.h - the model coefficient file: the number rules and the reader of its four tables.
#pragma once

#include "model_coefficients.h"

#include <optional>
#include <string_view>

namespace norvane {

// Reads one field by the number rules: optional blanks, an optional sign, digits with an optional
// decimal separator and more digits (at least a digit or the separator), an optional exponent
// ("E" or "e", optional sign, digits that may be missing), optional blanks. Nothing when the
// field holds anything else, is empty or blank, or names a value beyond the double range.
std::optional<double> ReadNumberField(std::string_view field, char decimalSeparator) noexcept;

// Reads the file at path (zero-terminated) into out: 52 lines of 13 fields of 8 characters, in
// the blocks G, H, GDot, HDot. Each line of the first block sets the decimal mark from its 7th
// character; a line whose mark differs from decimalSeparator has every mark replaced by it
// before its fields are read. A CR, a CR LF or a LF alone ends a line; a character of code 26
// ends the file; a line longer than 64 KiB is unreadable. Only a regular file is read, and the
// open never waits (a FIFO fails at once). Returns false on any failure (open, read or close
// error, not a regular file, an overlong line, a field that does not read); out then holds a
// part of the file and must not be used. Takes nothing from the heap.
bool ReadModelFile(const char* path, char decimalSeparator, TModelCoefficients& out) noexcept;

} // namespace norvane
