// crs_convergence.cpp - the meridian convergence of a projected CRS at a point, through PROJ.
#include "crs_convergence.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace norvane::fullmodel {

namespace {

// The step along the meridian, degrees (about 11 m): small enough that the meridian's curve
// does not show, large enough that the projected coordinates' rounding does not.
constexpr double kStep = 1e-4;

} // namespace

struct CrsConvergence::State {
    PJ_CONTEXT* Context = nullptr;
    PJ* Crs = nullptr;
    PJ* ToCrs = nullptr; // WGS84 longitude and latitude to the CRS's easting and northing
    ~State() {
        if (ToCrs)
            proj_destroy(ToCrs);
        if (Crs)
            proj_destroy(Crs);
        if (Context)
            proj_context_destroy(Context);
    }
};

CrsConvergence::CrsConvergence(const std::string& crs) : state_(std::make_unique<State>()) {
    state_->Context = proj_context_create();
    if (!state_->Context)
        throw std::runtime_error("PROJ could not start");
    proj_log_level(state_->Context, PJ_LOG_NONE);
    state_->Crs = proj_create(state_->Context, crs.c_str());
    if (!state_->Crs)
        throw std::runtime_error(crs + " is not a CRS PROJ knows (Debian: proj-data)");
    if (proj_get_type(state_->Crs) != PJ_TYPE_PROJECTED_CRS)
        throw std::runtime_error(crs + " is not a projected CRS");
    PJ* raw = proj_create_crs_to_crs(state_->Context, "EPSG:4326", crs.c_str(), nullptr);
    if (raw) {
        state_->ToCrs = proj_normalize_for_visualization(state_->Context, raw);
        proj_destroy(raw);
    }
    if (!state_->ToCrs)
        throw std::runtime_error("PROJ finds no way from WGS84 to " + crs);
}

CrsConvergence::~CrsConvergence() = default;

std::optional<double> CrsConvergence::At(double latitude, double longitude) const {
    // Grid north's bearing from true north is minus the bearing of the meridian's northward
    // direction on the grid: that of a short step along it, taken across the point (up to the
    // point at the pole).
    const double south = latitude - kStep;
    const double north = std::min(latitude + kStep, 90.0);
    const std::lock_guard<std::mutex> hold(lock_);
    PJ_COORD ends[2] = {proj_coord(longitude, south, 0, 0), proj_coord(longitude, north, 0, 0)};
    for (PJ_COORD& c : ends) {
        proj_errno_reset(state_->ToCrs);
        c = proj_trans(state_->ToCrs, PJ_FWD, c);
        if (proj_errno(state_->ToCrs) != 0 || !std::isfinite(c.xy.x) || !std::isfinite(c.xy.y) ||
            c.xy.x == HUGE_VAL || c.xy.y == HUGE_VAL)
            return std::nullopt;
    }
    const double east = ends[1].xy.x - ends[0].xy.x;
    const double northing = ends[1].xy.y - ends[0].xy.y;
    if (east == 0 && northing == 0)
        return std::nullopt;
    const double degrees = std::atan2(-east, northing) * 180.0 / std::numbers::pi;
    return degrees == 0 ? 0.0 : degrees; // no -0
}

} // namespace norvane::fullmodel
