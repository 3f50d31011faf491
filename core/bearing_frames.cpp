// bearing_frames.cpp - one bearing in the three frames a navigator converts between: true,
// magnetic and grid north.
#include "bearing_frames.h"

#include "field_elements.h"
#include "text_compare.h"

#include <cmath>

namespace norvane {

std::optional<BearingFrame> ReadBearingFrame(std::string_view text) {
    if (EqualNoCase(text, "true"))
        return BearingFrame::True;
    if (EqualNoCase(text, "magnetic"))
        return BearingFrame::Magnetic;
    if (EqualNoCase(text, "grid"))
        return BearingFrame::Grid;
    return std::nullopt;
}

double NormalizedBearing(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0)
        wrapped += 360.0;
    // fmod of a tiny negative angle plus 360 rounds to 360 itself.
    return wrapped >= 360.0 ? 0.0 : wrapped;
}

std::optional<Bearings> ConvertBearing(double bearing, BearingFrame from,
                                       const BearingAngles& angles) {
    if (from == BearingFrame::Grid && !angles.Convergence)
        return std::nullopt;
    double trueBearing = bearing;
    if (from == BearingFrame::Magnetic)
        trueBearing = bearing + angles.Declination;
    else if (from == BearingFrame::Grid)
        trueBearing = bearing + angles.Convergence.value_or(0);
    Bearings b;
    b.True = NormalizedBearing(trueBearing);
    b.Magnetic = from == BearingFrame::Magnetic
                     ? NormalizedBearing(bearing)
                     : NormalizedBearing(trueBearing - angles.Declination);
    if (angles.Convergence)
        b.Grid = from == BearingFrame::Grid ? NormalizedBearing(bearing)
                                            : NormalizedBearing(trueBearing - *angles.Convergence);
    if (angles.SigmaDeclination && angles.Horizontal >= kUnreliableBelowNanotesla)
        b.SigmaMagnetic = angles.SigmaDeclination;
    return b;
}

} // namespace norvane
