// field_call.cpp - one call of ZELKORC with the arguments built from texts and numbers.
#include "field_call.h"

#include "model_call.h"
#include "real48.h"

namespace norvane::calc {

TFieldResult CallField(const CallArgs& args, ModelCallState* state) {
    if (state == nullptr)
        return ZELKORC(args.Date, args.Latitude, args.Longitude, args.Elevation, args.Model);
    TFieldResult result;
    RunModelCall(*state, result, args.Date, args.Latitude, args.Longitude, args.Elevation,
                 args.Model);
    return result;
}

long double ValueOf(const Real48& r) noexcept {
    return Widen(r);
}

} // namespace norvane::calc
