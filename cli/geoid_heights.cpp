// geoid_heights.cpp - heights above mean sea level in kilometres above the ellipsoid, through
// the EGM96 geoid that PROJ reads (so only the module that brings PROJ holds it).
#include "geoid_heights.h"

#include "geoid.h"

namespace norvane::calc {
namespace {

class SeaLevel final : public HeightInput {
  public:
    explicit SeaLevel(ElevationUnit unit) : Unit(unit) {}
    long double Km(double latitude, double longitude, long double given) override {
        const long double perUnit = Unit == ElevationUnit::Kilometres ? 1000.0L
                                    : Unit == ElevationUnit::Metres   ? 1.0L
                                                                      : 0.3048L;
        const double metres = static_cast<double>(given * perUnit);
        return static_cast<long double>(Geoid.EllipsoidalHeight(latitude, longitude, metres)) /
               1000;
    }

  private:
    ElevationUnit Unit;
    fullmodel::Geoid Geoid;
};

} // namespace

HeightInputs SeaLevelHeights(ElevationUnit unit) {
    return [unit] { return std::make_unique<SeaLevel>(unit); };
}

HeightInputs RequestHeights(const Request& r) {
    return r.HeightRef == HeightReference::MeanSeaLevel ? SeaLevelHeights(r.ElevUnit)
                                                        : EllipsoidHeights(r.ElevUnit);
}

} // namespace norvane::calc
