// field_elements.cpp - every element of the field at a point, its annual change, the grid angles
// and the warnings, derived from the records of two model calls.
#include "field_elements.h"

#include "grid_north.h"
#include "real48.h"

#include <cmath>
#include <numbers>

namespace norvane {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kPolarLatitude = 55.0;
constexpr double kCautionBelow = 6000.0; // nT

double Value(const Real48& r) {
    return static_cast<double>(Widen(r));
}

} // namespace

double WrappedDegrees(double degrees) {
    double a = std::remainder(degrees, 360.0); // in [-180, 180]
    if (a <= -180.0)
        a += 360.0;
    return a;
}

std::optional<double> GridVariation(double declination, double latitude, double longitude) {
    if (latitude >= kPolarLatitude)
        return WrappedDegrees(declination - longitude);
    if (latitude <= -kPolarLatitude)
        return WrappedDegrees(declination + longitude);
    return std::nullopt;
}

MainElements MainElementsOf(const TFieldResult& record) {
    MainElements m;
    m.D = Value(record.Variation);
    m.X = Value(record.BX);
    m.Y = Value(record.BY);
    m.Z = Value(record.BZ);
    m.H = std::hypot(m.X, m.Y);
    m.F = std::hypot(m.H, m.Z);
    m.I = std::atan2(m.Z, m.H) * kDegrees;
    return m;
}

FieldElements ComputeElements(const ElementsInput& in) {
    FieldElements e;
    const MainElements m = MainElementsOf(in.Now);
    e.D = m.D, e.I = m.I, e.H = m.H, e.X = m.X, e.Y = m.Y, e.Z = m.Z, e.F = m.F;

    e.XDot = (Value(in.Later.BX) - e.X) / in.YearsToLater;
    e.YDot = (Value(in.Later.BY) - e.Y) / in.YearsToLater;
    e.ZDot = (Value(in.Later.BZ) - e.Z) / in.YearsToLater;
    const double horizontal = e.X * e.XDot + e.Y * e.YDot;
    if (e.F > 0)
        e.FDot = (horizontal + e.Z * e.ZDot) / e.F;
    if (e.H > 0) {
        e.HDot = horizontal / e.H;
        e.DDot = (e.X * e.YDot - e.Y * e.XDot) / (e.H * e.H) * kDegrees;
        e.IDot = (e.H * e.ZDot - e.Z * *e.HDot) / (e.F * e.F) * kDegrees;
    }

    e.GV = GridVariation(e.D, in.Latitude, in.Longitude);
    const GridNorth grid = GridNorthAt(in.Latitude, in.Longitude);
    e.GridZone = grid.Zone;
    e.Convergence = grid.Convergence;
    e.GridDeclination = WrappedDegrees(e.D - grid.Convergence);

    if (e.H < kUnreliableBelowNanotesla)
        e.Warnings.emplace_back(kWarningUnreliable);
    else if (e.H < kCautionBelow)
        e.Warnings.emplace_back(kWarningCaution);
    if (in.Extrapolated)
        e.Warnings.emplace_back(kWarningExtrapolated);
    return e;
}

} // namespace norvane
