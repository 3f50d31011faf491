// error_model.h - a model's published error model and the 1-sigma uncertainty it gives.
#pragma once

#include <optional>
#include <string_view>

namespace norvane::fullmodel {

// One standard deviation of each element, as a model's technical report publishes it: constants
// for X, Y, Z, H, F (nT) and I (degrees); the declination's grows where the field is weak:
// sigma_D = sqrt(DConstant^2 + (DPerH / H)^2) degrees, DConstant in degrees, DPerH in nT, at most
// kMaxSigmaDDegrees.
struct ErrorModel {
    double X, Y, Z, H, F, I;
    double DConstant, DPerH;
};

// The seven 1-sigma values at a point. D is undefined (empty) where H is 0.
struct Sigmas {
    std::optional<double> D;
    double I, H, X, Y, Z, F;
};

// The declination's sigma never exceeds 180 degrees: where H is so weak that the formula gives
// more (at the dip poles, where it grows without bound), it is 180, as in NOAA's software.
inline constexpr double kMaxSigmaDDegrees = 180.0;

Sigmas SigmasAt(const ErrorModel& model, double horizontalNanotesla);

// The published error model of the model named in a coefficient file's header ("WMM-2015",
// "WMM-2020", "WMM-2025", "WMMHR-2025"); nothing for any other model (the IGRF publishes none,
// WMM2010's and WMM2015v2's are not in the table, and none is made up).
std::optional<ErrorModel> PublishedErrorModel(std::string_view headerName);

} // namespace norvane::fullmodel
