// bearing_options.cpp - the readers of --bearing, its frame (--from, --bearing-from) and
// --grid-crs (how they go together is in the option table's rules).
#include "bearing_options.h"

#include "number_text.h"
#include "text_compare.h"

namespace norvane::calc {
namespace {

BearingRequest& Bearing(Request& r) {
    if (!r.Bearing)
        r.Bearing.emplace();
    return *r.Bearing;
}

} // namespace

bool ReadBearingDegrees(std::string_view name, std::string_view value, Request& r,
                        std::string& error) {
    const auto v = ReadPointDecimal(value);
    if (!v || !(*v >= 0 && *v <= 360)) {
        error = std::string(name) + " must be a number of degrees from 0 to 360, not '" +
                std::string(value) + "'";
        return false;
    }
    Bearing(r).Degrees = static_cast<double>(*v);
    return true;
}

bool ReadBearingFrom(std::string_view name, std::string_view value, Request& r,
                     std::string& error) {
    const auto frame = ReadBearingFrame(value);
    if (!frame) {
        error =
            std::string(name) + " must be true, magnetic or grid, not '" + std::string(value) + "'";
        return false;
    }
    Bearing(r).From = *frame;
    return true;
}

bool ReadGridCrs(std::string_view name, std::string_view value, Request& r, std::string& error) {
    const std::string_view prefix = value.substr(0, 5);
    const std::string_view code = value.size() > 5 ? value.substr(5) : std::string_view();
    const auto number = ReadPlainWhole(code);
    if (!EqualNoCase(prefix, "EPSG:") || !number || *number <= 0 || code.size() > 6 ||
        code.find_first_not_of("0123456789") != std::string_view::npos) {
        error = std::string(name) + " must name a projected CRS as EPSG:CODE, not '" +
                std::string(value) + "'";
        return false;
    }
    Bearing(r).GridCrs = "EPSG:" + std::string(code);
    return true;
}

} // namespace norvane::calc
