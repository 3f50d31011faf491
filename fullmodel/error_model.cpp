// error_model.cpp - a model's published error model and the 1-sigma uncertainty it gives.
#include "error_model.h"

#include <algorithm>
#include <cmath>

namespace norvane::fullmodel {
namespace {

struct Published {
    std::string_view Name;
    ErrorModel Model;
};

// The error models NOAA's own software computes the uncertainty with: 1 sigma over the model's
// five years, commission and omission error together; X Y Z H F in nT, I in degrees, and the
// declination's sqrt(c^2 + (k/H)^2) degrees with c in degrees and k in nT. Each row names where
// its figures are published; the technical reports describe the same error model (WMM2025:
// NOAA NCEI and BGS, "The US/UK World Magnetic Model for 2025-2030: Technical Report", 2024;
// WMM2020: Chulliat et al. 2020, doi:10.25923/ytk1-yx35, section 3; WMM2015: Chulliat et al.
// 2015, doi:10.7289/V5TB14V7, section 3; WMMHR2025: doi:10.25921/qb1c-vn52).
// The out-of-cycle WMM2015v2 (header "WMM-2015v2", the file shipped as WMM2015.COF) has an
// uncertainty assessment of its own (BGS report OR/19/028, section 3), whose figures are not in
// this table: that file gets no error model rather than the first release's figures.
constexpr Published kPublished[] = {
    // NOAA NCEI's WMM2025 C software, GeomagnetismHeader.h (WMM_UNCERTAINTY_F ... _D_COEF).
    {"WMM-2025", {137, 89, 141, 133, 138, 0.20, 0.26, 5417}},
    // NOAA NCEI and CIRES's WMMHR package (CIRES-Geomagnetism/wmmhr), wmmhr/uncertainty.py
    // err_models, version 1.1.2, which replaced 1.1.1's 134/85/133/130/133 and k = 5199.
    {"WMMHR-2025", {135, 85, 134, 130, 134, 0.19, 0.25, 5205}},
    // NOAA NCEI's WMM2020 C software (release of 10 December 2019), GeomagnetismHeader.h.
    {"WMM-2020", {131, 94, 157, 128, 145, 0.21, 0.26, 5625}},
    // NOAA NGDC's WMM2015 C software (the first release), GeomagnetismHeader.h: c = 0.24 and
    // k = 5432, where 0.23 and 5430 had been quoted.
    {"WMM-2015", {138, 89, 165, 133, 152, 0.22, 0.24, 5432}},
};

} // namespace

Sigmas SigmasAt(const ErrorModel& model, double horizontal) {
    Sigmas s{};
    // At most 180 degrees, as NOAA's software caps it (MAG_WMMErrorCalc): near the dip poles
    // k/H grows without bound, and any direction is as likely as another.
    if (horizontal > 0)
        s.D = std::min(kMaxSigmaDDegrees, std::hypot(model.DConstant, model.DPerH / horizontal));
    s.I = model.I, s.H = model.H, s.X = model.X, s.Y = model.Y, s.Z = model.Z, s.F = model.F;
    return s;
}

std::optional<ErrorModel> PublishedErrorModel(std::string_view headerName) {
    for (const Published& p : kPublished)
        if (p.Name == headerName)
            return p.Model;
    return std::nullopt;
}

} // namespace norvane::fullmodel
