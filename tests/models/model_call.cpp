// model_call.cpp - one ZELKORC call from plain numbers and texts, for the model file tests.
#include "model_call.h"

#include "real48.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace norvane::modeltest {

FieldValues CallModel(const std::string& path, const std::string& date, double latitude,
                      double longitude, double elevation) {
    TDateArg dateArg{};
    TModelArg modelArg{};
    if (date.size() >= sizeof dateArg.Text || path.size() >= sizeof modelArg.Text)
        throw std::length_error("argument does not fit its buffer");
    std::memcpy(dateArg.Text, date.data(), date.size());
    std::memcpy(modelArg.Text, path.data(), path.size());
    FieldValues v;
    v.Record = ZELKORC(dateArg, Store(latitude), Store(longitude), Store(elevation), modelArg);
    v.Status = v.Record.Status;
    v.Variation = static_cast<double>(Widen(v.Record.Variation));
    v.BR = static_cast<double>(Widen(v.Record.BR));
    v.BTheta = static_cast<double>(Widen(v.Record.BTheta));
    v.BPhi = static_cast<double>(Widen(v.Record.BPhi));
    v.BX = static_cast<double>(Widen(v.Record.BX));
    v.BY = static_cast<double>(Widen(v.Record.BY));
    v.BZ = static_cast<double>(Widen(v.Record.BZ));
    return v;
}

std::string ModelDirectory() {
    return NORVANE_TEST_MODEL_DIR "/";
}

std::string DataDirectory() {
    return NORVANE_TEST_DATA_DIR "/";
}

std::string Hex(const TFieldResult& record) {
    unsigned char bytes[sizeof record];
    std::memcpy(bytes, &record, sizeof record);
    std::string out;
    char two[3];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

} // namespace norvane::modeltest
