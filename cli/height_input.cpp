// height_input.cpp - heights as given (--elev, the batch's elev) in kilometres above the
// ellipsoid, as the model interface takes them: the unit of --elev-unit, and above mean sea
// level through a geoid the caller brings.
#include "height_input.h"

namespace norvane::calc {
namespace {

class UnitHeights final : public HeightInput {
  public:
    explicit UnitHeights(ElevationUnit unit) : Unit(unit) {}
    long double Km(double, double, long double given) override {
        switch (Unit) {
        case ElevationUnit::Kilometres:
            return given;
        case ElevationUnit::Metres:
            return given / 1000;
        case ElevationUnit::Feet:
            break;
        }
        return given * KilometresPer(ElevationUnit::Feet);
    }

  private:
    ElevationUnit Unit;
};

} // namespace

HeightInputs EllipsoidHeights(ElevationUnit unit) {
    return [unit] { return std::make_unique<UnitHeights>(unit); };
}

long double KilometresPer(ElevationUnit unit) noexcept {
    return unit == ElevationUnit::Metres ? 0.001L : unit == ElevationUnit::Feet ? 0.0003048L : 1.0L;
}

const char* ElevationUnitText(ElevationUnit unit) noexcept {
    return unit == ElevationUnit::Kilometres ? "km" : unit == ElevationUnit::Metres ? "m" : "ft";
}

} // namespace norvane::calc
