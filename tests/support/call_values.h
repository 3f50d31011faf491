// call_values.h - one ZELKORC call from plain numbers and texts, and its values widened.
#pragma once

#include "zelkor.h"

#include <string>

namespace norvane::test {

// The seven values of a result, widened, with the status and the record as returned.
struct FieldValues {
    char Status = '?';
    double Variation = 0, BR = 0, BTheta = 0, BPhi = 0, BX = 0, BY = 0, BZ = 0;
    TFieldResult Record{};
};

// Calls ZELKORC with the date text, position (degrees), elevation (km) and model file path. The
// test program links the library (or its objects) that provides ZELKORC.
FieldValues CallModel(const std::string& path, const std::string& date, double latitude,
                      double longitude, double elevation);

} // namespace norvane::test
