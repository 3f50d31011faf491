// model_call.h - one ZELKORC call from plain numbers and texts, for the model file tests.
#pragma once

#include "zelkor.h"

#include <string>

namespace norvane::modeltest {

// The seven values of a result, widened, with the status and the record as returned.
struct FieldValues {
    char Status = '?';
    double Variation = 0, BR = 0, BTheta = 0, BPhi = 0, BX = 0, BY = 0, BZ = 0;
    TFieldResult Record{};
};

// Calls ZELKORC with the date text, position (degrees), elevation (km) and model file path.
FieldValues CallModel(const std::string& path, const std::string& date, double latitude,
                      double longitude, double elevation);

// The directory the build copies the model files into, with a trailing '/'.
std::string ModelDirectory();

// The directory holding the tests' data tables, with a trailing '/'.
std::string DataDirectory();

// The 43 bytes of the record as hexadecimal text.
std::string Hex(const TFieldResult& record);

} // namespace norvane::modeltest
