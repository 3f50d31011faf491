// zelkorc.cpp - the exported call ZELKORC (placeholder until the library lands).
#include "zelkor.h"

extern "C" TFieldResult ZELKORC(TDateArg, Real48, Real48, Real48, TModelArg) {
    TFieldResult r{};
    r.Status = '9';
    return r;
}
