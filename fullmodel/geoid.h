// geoid.h - EGM96 geoid heights from PROJ's grid, to turn heights above sea level into heights
// above the ellipsoid.
#pragma once

#include <memory>
#include <string>

namespace norvane::fullmodel {

// The EGM96 geoid grid (15 minutes) that PROJ reads from its data directory (Debian's
// proj-data: /usr/share/proj/egm96_15.gtx), interpolated bilinearly by PROJ. One object per
// thread: PROJ's objects are not shared between threads.
class Geoid {
  public:
    // Throws std::runtime_error naming the grid when PROJ cannot find or read it.
    explicit Geoid(const std::string& grid = "egm96_15.gtx");
    ~Geoid();
    Geoid(Geoid&&) noexcept;
    Geoid& operator=(Geoid&&) noexcept;
    Geoid(const Geoid&) = delete;
    Geoid& operator=(const Geoid&) = delete;

    // The geoid's height above the WGS84 ellipsoid at the point, in metres (latitude and
    // longitude in degrees).
    double Undulation(double latitude, double longitude);

    // A height above mean sea level (the geoid) as a height above the ellipsoid, in metres.
    double EllipsoidalHeight(double latitude, double longitude, double heightAboveSeaLevel) {
        return heightAboveSeaLevel + Undulation(latitude, longitude);
    }

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace norvane::fullmodel
