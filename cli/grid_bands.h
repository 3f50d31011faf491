// grid_bands.h - the values a grid's bands may hold, by the names --bands gives them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::calc {

// A value a grid's band may hold, by its name in --bands.
struct BandKind {
    const char* Name; // "D", ..., "dD_dt", ..., "GV", "grid_declination", "sigma_D", ...
    const char* Description;
    const char* Unit; // "deg", "nT", "deg/yr", "nT/yr"
};

// The bands' places in BandKinds().
namespace bands {
enum Index : int {
    kD,
    kI,
    kH,
    kX,
    kY,
    kZ,
    kF,
    kDDot,
    kIDot,
    kHDot,
    kXDot,
    kYDot,
    kZDot,
    kFDot,
    kGV,
    kGridDeclination,
    kSigmaD,
    kSigmaI,
    kSigmaH,
    kSigmaX,
    kSigmaY,
    kSigmaZ,
    kSigmaF,
    kCount
};
} // namespace bands

// Every band, in their order: D I H X Y Z F, dD_dt ... dF_dt, GV, grid_declination, sigma_D ...
// sigma_F.
std::span<const BandKind> BandKinds();

// The bands a comma-separated list names (in the list's order, each once), as indexes into
// BandKinds(); nothing, with the reason and every valid name in error, for a name that is none.
std::optional<std::vector<int>> ReadBands(std::string_view list, std::string& error);

// The seven elements, the bands of a grid without --bands.
std::vector<int> ElementBands();

// Whether a band is one of the model's sigmas (a full model's with an error model only).
bool IsSigmaBand(int band);

} // namespace norvane::calc
