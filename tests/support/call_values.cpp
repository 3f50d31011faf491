// call_values.cpp - one ZELKORC call from plain numbers and texts, and its values widened.
#include "call_values.h"

#include "call_arguments.h"

namespace norvane::test {

FieldValues CallModel(const std::string& path, const std::string& date, double latitude,
                      double longitude, double elevation) {
    const TDateArg dateArg = DateArg(date);
    const TModelArg modelArg = ModelArg(path);
    FieldValues v;
    v.Record = ZELKORC(dateArg, R48(latitude), R48(longitude), R48(elevation), modelArg);
    v.Status = v.Record.Status;
    v.Variation = Value(v.Record.Variation);
    v.BR = Value(v.Record.BR);
    v.BTheta = Value(v.Record.BTheta);
    v.BPhi = Value(v.Record.BPhi);
    v.BX = Value(v.Record.BX);
    v.BY = Value(v.Record.BY);
    v.BZ = Value(v.Record.BZ);
    return v;
}

} // namespace norvane::test
