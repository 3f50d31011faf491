// geoid.cpp - EGM96 geoid heights from PROJ's grid, to turn heights above sea level into heights
// above the ellipsoid.
#include "geoid.h"

#include <proj.h>

#include <cmath>
#include <stdexcept>

namespace norvane::fullmodel {

struct Geoid::State {
    PJ_CONTEXT* Context = nullptr;
    PJ* Shift = nullptr;
    ~State() {
        if (Shift)
            proj_destroy(Shift);
        if (Context)
            proj_context_destroy(Context);
    }
};

Geoid::Geoid(const std::string& grid) : state_(std::make_unique<State>()) {
    state_->Context = proj_context_create();
    if (!state_->Context)
        throw std::runtime_error("PROJ could not start");
    proj_log_level(state_->Context, PJ_LOG_NONE);
    // The grid's value added to the height: the geoid's height above the ellipsoid at z = 0.
    const std::string definition = "+proj=vgridshift +grids=" + grid + " +multiplier=1";
    state_->Shift = proj_create(state_->Context, definition.c_str());
    if (!state_->Shift)
        throw std::runtime_error("the geoid grid " + grid +
                                 " cannot be read through PROJ (Debian: install proj-data)");
}

Geoid::~Geoid() = default;
Geoid::Geoid(Geoid&&) noexcept = default;
Geoid& Geoid::operator=(Geoid&&) noexcept = default;

double Geoid::Undulation(double latitude, double longitude) {
    PJ_COORD c = proj_coord(proj_torad(longitude), proj_torad(latitude), 0.0, 0.0);
    c = proj_trans(state_->Shift, PJ_FWD, c);
    if (!std::isfinite(c.xyz.z) || c.xyz.z == HUGE_VAL)
        throw std::runtime_error("no geoid height at this point");
    return c.xyz.z;
}

} // namespace norvane::fullmodel
