// bearing_frames.h - one bearing in the three frames a navigator converts between: true,
// magnetic and grid north.
#pragma once

#include <optional>
#include <string_view>

namespace norvane {

enum class BearingFrame { True, Magnetic, Grid };

// "true", "magnetic" or "grid" (in any letter case); nothing for any other text.
std::optional<BearingFrame> ReadBearingFrame(std::string_view text);

// What turns one frame into another at a point: the declination D (magnetic north's bearing
// from true north, degrees, east positive), the meridian convergence (grid north's bearing from
// true north; empty where the grid has none at the point), the 1-sigma of D where the model
// publishes one, and the horizontal intensity H (nT).
struct BearingAngles {
    double Declination = 0;
    std::optional<double> Convergence;
    std::optional<double> SigmaDeclination;
    double Horizontal = 0;
};

// A bearing in each frame, degrees clockwise from its north in [0, 360). SigmaMagnetic is the
// 1-sigma of the difference between the magnetic bearing and the true (or grid) one, which is
// that of D whichever frame the bearing was given in; empty where the model publishes no sigma
// or where H is below 2000 nT, where a magnetic bearing has no meaning. Grid is empty where the
// convergence is.
struct Bearings {
    double True = 0;
    double Magnetic = 0;
    std::optional<double> Grid;
    std::optional<double> SigmaMagnetic;
};

// The bearing (degrees clockwise from the north of frame `from`) in all three frames:
// true = magnetic + D, grid = true - convergence. Nothing for a grid bearing where there is no
// convergence.
std::optional<Bearings> ConvertBearing(double bearing, BearingFrame from,
                                       const BearingAngles& angles);

// An angle in degrees brought into [0, 360).
double NormalizedBearing(double degrees);

} // namespace norvane
