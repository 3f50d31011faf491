// output.h - the texts norvane-calc prints for a result: the captioned list and the CSV lines.
#pragma once

#include "decimal_digits.h"
#include "zelkor.h"

#include <string>

namespace norvane::calc {

// The seven values of a record under their captions (the batch's column names), in its order.
struct RecordEntry {
    const char* Caption;
    const Real48 TFieldResult::*Field;
};
extern const RecordEntry kRecordEntries[7];

// The seven values under their captions, one per line, formatted as the main window shows them
// ("##0.0" and " E"/" W" for the variation, "######0.0" for the components, with the regional
// decimal separator); with precise, each line also holds the value in full precision.
std::string PointText(const TFieldResult& r, bool precise, char decimalSeparator);

// The CSV line of a successful result: "0" and the seven values, the variation signed, with '.'
// as decimal mark; one decimal each, or full precision with precise.
std::string CsvSuccess(const TFieldResult& r, bool precise);

// The CSV line of a failed line: the status and seven empty values.
std::string CsvFailure(const std::string& status);

// A value in full precision, as "%.14Lg" writes it: 40 significant bits need 14 significant
// decimal digits to give back the same Real48.
using norvane::PreciseText;

} // namespace norvane::calc
