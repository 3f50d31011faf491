// zelkor_status.h - the statuses of ZELKORC's record by name, for the system's C++ code.
#pragma once

#include "zelkor.h"

namespace norvane {

// The characters of TFieldResult's Status (zelkor.h says what each means). An enumeration over
// char without a scope of its own, so that a record's Status compares with a name and takes one
// as it is: the record keeps its char, byte for byte.
enum ZelkorStatus : char {
    kStatusOk = '0',          // all seven values written
    kStatusNoModelFile = '1', // the model path names no regular file
    kStatusUnreadable = '2',  // the model file had to be read and could not be
    kStatusBadDate = '3',     // the date, or 1 January of the file name's epoch, is not a date
    kStatusIncomplete = '9',  // the evaluation could not complete
};

// The status as the number it writes, 0 to 9: the Python module's status column, the texts'.
constexpr int StatusNumber(char status) noexcept {
    return status - kStatusOk;
}

} // namespace norvane
