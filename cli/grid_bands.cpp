// grid_bands.cpp - the values a grid's bands may hold, by the names --bands gives them.
#include "grid_bands.h"

namespace norvane::calc {
namespace {

using namespace bands;

constexpr BandKind kBands[kCount] = {
    {"D", "declination", "deg"},
    {"I", "inclination", "deg"},
    {"H", "horizontal intensity", "nT"},
    {"X", "north component", "nT"},
    {"Y", "east component", "nT"},
    {"Z", "down component", "nT"},
    {"F", "total intensity", "nT"},
    {"dD_dt", "annual change of the declination", "deg/yr"},
    {"dI_dt", "annual change of the inclination", "deg/yr"},
    {"dH_dt", "annual change of the horizontal intensity", "nT/yr"},
    {"dX_dt", "annual change of the north component", "nT/yr"},
    {"dY_dt", "annual change of the east component", "nT/yr"},
    {"dZ_dt", "annual change of the down component", "nT/yr"},
    {"dF_dt", "annual change of the total intensity", "nT/yr"},
    {"GV", "grid variation", "deg"},
    {"grid_declination", "grid declination of the UTM/UPS zone", "deg"},
    {"sigma_D", "1-sigma uncertainty of the declination", "deg"},
    {"sigma_I", "1-sigma uncertainty of the inclination", "deg"},
    {"sigma_H", "1-sigma uncertainty of the horizontal intensity", "nT"},
    {"sigma_X", "1-sigma uncertainty of the north component", "nT"},
    {"sigma_Y", "1-sigma uncertainty of the east component", "nT"},
    {"sigma_Z", "1-sigma uncertainty of the down component", "nT"},
    {"sigma_F", "1-sigma uncertainty of the total intensity", "nT"},
};

} // namespace

std::span<const BandKind> BandKinds() {
    return kBands;
}

std::vector<int> ElementBands() {
    return {kD, kI, kH, kX, kY, kZ, kF};
}

bool IsSigmaBand(int band) {
    return band >= kSigmaD;
}

std::optional<std::vector<int>> ReadBands(std::string_view list, std::string& error) {
    std::vector<int> bands;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string_view name = list.substr(start, comma - start);
        int found = -1;
        for (int k = 0; k < kCount; ++k)
            if (name == kBands[k].Name)
                found = k;
        bool repeated = false;
        for (int b : bands)
            repeated = repeated || b == found;
        if (found < 0 || repeated) {
            std::string names;
            for (int k = 0; k < kCount; ++k)
                names += std::string(k == 0 ? "" : ", ") + kBands[k].Name;
            error = "--bands: " +
                    (found < 0 ? "no band is named '" + std::string(name) + "'"
                               : "'" + std::string(name) + "' is named twice") +
                    "; the bands are " + names;
            return std::nullopt;
        }
        bands.push_back(found);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return bands;
}

} // namespace norvane::calc
