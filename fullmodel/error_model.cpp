// error_model.cpp - a model's published error model and the 1-sigma uncertainty it gives.
#include "error_model.h"

#include <cmath>

namespace norvane::fullmodel {
namespace {

struct Published {
    std::string_view Name;
    ErrorModel Model;
};

// The error models of the models' technical reports: 1 sigma over the model's five years,
// commission and omission error together; X Y Z H F in nT, I in degrees, and the declination's
// sqrt(c^2 + (k/H)^2) degrees with c in degrees and k in nT.
//   WMM2025:   NOAA NCEI and BGS, "The US/UK World Magnetic Model for 2025-2030: Technical
//              Report" (2024), its section on the model's uncertainty.
//   WMMHR2025: NOAA NCEI and BGS, "World Magnetic Model High Resolution 2025" (2024),
//              doi:10.25921/qb1c-vn52, its uncertainty estimates.
//   WMM2020:   Chulliat et al., "The US/UK World Magnetic Model for 2020-2025: Technical Report"
//              (2020), doi:10.25923/ytk1-yx35, section 3 (the error model).
//   WMM2015:   Chulliat et al., "The US/UK World Magnetic Model for 2015-2020: Technical Report"
//              (2015), doi:10.7289/V5TB14V7, section 3 (the error model).
// The figures below are those these reports are quoted for; they could not be checked against
// the reports' own tables here, and should be checked against them when the table is next
// touched. The out-of-cycle WMM2015v2 (header "WMM-2015v2", the file shipped as WMM2015.COF)
// has an uncertainty assessment of its own (BGS report OR/19/028, section 3), whose figures are
// not in this table: that file gets no error model rather than the first release's figures.
constexpr Published kPublished[] = {
    {"WMM-2025", {137, 89, 141, 133, 138, 0.20, 0.26, 5417}},
    {"WMMHR-2025", {134, 85, 133, 130, 133, 0.19, 0.25, 5199}},
    {"WMM-2020", {131, 94, 157, 128, 145, 0.21, 0.26, 5625}},
    {"WMM-2015", {138, 89, 165, 133, 152, 0.22, 0.23, 5430}},
};

} // namespace

Sigmas SigmasAt(const ErrorModel& model, double horizontal) {
    Sigmas s{};
    if (horizontal > 0)
        s.D = std::hypot(model.DConstant, model.DPerH / horizontal);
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
