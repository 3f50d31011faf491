// field_call.cpp - one call of ZELKORC with the arguments built from texts and numbers.
#include "field_call.h"

#include "real48.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace norvane::calc {

std::string ProgramDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec)
        return "./";
    std::string dir = exe.parent_path().string();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

std::string ModelPath(std::string_view directory, std::string_view model, std::string_view year) {
    std::string path(directory);
    path += model;
    path += year;
    path += ".MD";
    return path;
}

std::optional<TFieldResult> CallField(const FieldRequest& request) {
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
    return ZELKORC(date, lat, lon, elev, path);
}

long double ValueOf(const Real48& r) noexcept {
    return Widen(r);
}

} // namespace norvane::calc
