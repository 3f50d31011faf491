// batch_text.h - the batch's CSV result text appended to a line buffer the run keeps.
#pragma once

#include "zelkor.h"

#include <string>
#include <string_view>

namespace norvane::calc {

// Appends a record's value with one decimal, exactly as FormatFloat(kComponentPattern,
// Widen(value), '.') writes it (kVariationPattern writes the same): at least one integer digit,
// one decimal, '-' unless it rounds to zero; the value taken to 15 significant digits first,
// then rounded half away from zero. Away from a tie between tenths the text is written from the
// exact binary value; within the 15 digits' reach of one (and for magnitudes below 2^-7 or from
// 2^33), by FormatFloat.
void AppendOneDecimal(std::string& out, const Real48& value);

// Appends the CSV line of a successful record, as CsvSuccess(r, precise) gives it.
void AppendCsvSuccess(std::string& out, const TFieldResult& r, bool precise);

// Appends the CSV line of a failed line, as CsvFailure(status) gives it.
void AppendCsvFailure(std::string& out, std::string_view status);

} // namespace norvane::calc
