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
    return ElementsOfComponents(Value(record.Variation), Value(record.BX), Value(record.BY),
                                Value(record.BZ));
}

MainElements ElementsOfComponents(double declination, double x, double y, double z) {
    MainElements m;
    m.D = declination;
    m.X = x;
    m.Y = y;
    m.Z = z;
    m.H = std::hypot(m.X, m.Y);
    m.F = std::hypot(m.H, m.Z);
    m.I = std::atan2(m.Z, m.H) * kDegrees;
    return m;
}

ElementRates RatesOf(const MainElements& m, double laterX, double laterY, double laterZ,
                     double yearsToLater) {
    return RatesOfComponents(m, (laterX - m.X) / yearsToLater, (laterY - m.Y) / yearsToLater,
                             (laterZ - m.Z) / yearsToLater);
}

ElementRates RatesOfComponents(const MainElements& m, double xDot, double yDot, double zDot) {
    ElementRates r;
    r.XDot = xDot;
    r.YDot = yDot;
    r.ZDot = zDot;
    const double horizontal = m.X * r.XDot + m.Y * r.YDot;
    if (m.F > 0)
        r.FDot = (horizontal + m.Z * r.ZDot) / m.F;
    if (m.H > 0) {
        r.HDot = horizontal / m.H;
        r.DDot = (m.X * r.YDot - m.Y * r.XDot) / (m.H * m.H) * kDegrees;
        r.IDot = (m.H * r.ZDot - m.Z * *r.HDot) / (m.F * m.F) * kDegrees;
    }
    return r;
}

FieldElements ComputeElements(const ElementsInput& in) {
    FieldElements e;
    const MainElements m = MainElementsOf(in.Now);
    e.D = m.D, e.I = m.I, e.H = m.H, e.X = m.X, e.Y = m.Y, e.Z = m.Z, e.F = m.F;

    const ElementRates rates =
        RatesOf(m, Value(in.Later.BX), Value(in.Later.BY), Value(in.Later.BZ), in.YearsToLater);
    e.DDot = rates.DDot, e.IDot = rates.IDot, e.HDot = rates.HDot;
    e.XDot = rates.XDot, e.YDot = rates.YDot, e.ZDot = rates.ZDot, e.FDot = rates.FDot;

    AddGridAnglesAndWarnings(e, in.Latitude, in.Longitude, in.Extrapolated);
    return e;
}

void AddGridAnglesAndWarnings(FieldElements& e, double latitude, double longitude,
                              bool extrapolated) {
    e.GV = GridVariation(e.D, latitude, longitude);
    const GridNorth grid = GridNorthAt(latitude, longitude);
    e.GridZone = grid.Zone;
    e.Convergence = grid.Convergence;
    e.GridDeclination = WrappedDegrees(e.D - grid.Convergence);

    if (e.H < kUnreliableBelowNanotesla)
        e.Warnings.emplace_back(kWarningUnreliable);
    else if (e.H < kCautionBelowNanotesla)
        e.Warnings.emplace_back(kWarningCaution);
    if (extrapolated)
        e.Warnings.emplace_back(kWarningExtrapolated);
}

} // namespace norvane
