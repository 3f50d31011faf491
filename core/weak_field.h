// weak_field.h - the horizontal intensities below which a compass is unreliable or needs caution.
#pragma once

namespace norvane {

// Below this horizontal intensity (nT) the compass is unreliable: the warning "compass
// unreliable", the zone "blackout", the lines' pieces marked blackout, no magnetic bearing.
inline constexpr double kUnreliableBelowNanotesla = 2000.0;

// Below this one (nT) it needs caution: the warning "caution" and the zone "caution"; the annual
// change of D is drawn only where H is at least this.
inline constexpr double kCautionBelowNanotesla = 6000.0;

} // namespace norvane
