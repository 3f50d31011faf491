// height_input.h - heights as given (--elev, the batch's elev) in kilometres above the
// ellipsoid, as the model interface takes them: the unit of --elev-unit, and above mean sea
// level through a geoid the caller brings.
#pragma once

#include "request.h"

#include <functional>
#include <memory>

namespace norvane::calc {

// Turns given heights into kilometres above the ellipsoid. One per thread.
class HeightInput {
  public:
    virtual ~HeightInput() = default;
    virtual long double Km(double latitude, double longitude, long double given) = 0;
};

// Makes the HeightInput of one thread; may throw std::runtime_error (a geoid that cannot be
// read), which the run reports.
using HeightInputs = std::function<std::unique_ptr<HeightInput>()>;

// Heights above the ellipsoid in unit: kilometres as given (to the last bit), metres and feet
// by their factor.
HeightInputs EllipsoidHeights(ElevationUnit unit);

// Kilometres per unit.
long double KilometresPer(ElevationUnit unit) noexcept;

// The unit's name as --elev-unit takes it: "km", "m", "ft".
const char* ElevationUnitText(ElevationUnit unit) noexcept;

} // namespace norvane::calc
