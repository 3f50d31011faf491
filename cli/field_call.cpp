// field_call.cpp - one call of ZELKORC with the arguments built from texts and numbers.
#include "field_call.h"

#include "model_call.h"
#include "real48.h"

#include <cstring>

namespace norvane::calc {

std::optional<TFieldResult> CallField(const FieldRequest& request, ModelCallState* state) {
    TDateArg date{};
    TModelArg path{};
    if (request.DateText.size() >= sizeof date.Text || request.ModelPath.size() >= sizeof path.Text)
        return std::nullopt;
    std::memcpy(date.Text, request.DateText.data(), request.DateText.size());
    std::memcpy(path.Text, request.ModelPath.data(), request.ModelPath.size());
    Real48 lat{}, lon{}, elev{};
    if (!TryStore(request.Latitude, lat) || !TryStore(request.Longitude, lon) ||
        !TryStore(request.Elevation, elev))
        return std::nullopt;
    if (state == nullptr)
        return ZELKORC(date, lat, lon, elev, path);
    TFieldResult result;
    RunModelCall(*state, result, date, lat, lon, elev, path);
    return result;
}

long double ValueOf(const Real48& r) noexcept {
    return Widen(r);
}

} // namespace norvane::calc
