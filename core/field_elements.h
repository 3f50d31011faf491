// field_elements.h - every element of the field at a point, its annual change, the grid angles
// and the warnings, derived from the records of two model calls.
#pragma once

#include "weak_field.h"
#include "zelkor.h"

#include <optional>
#include <string>
#include <vector>

namespace norvane {

// Warning texts, in the order they are listed.
inline constexpr const char* kWarningUnreliable = "compass unreliable"; // H below 2000 nT
inline constexpr const char* kWarningCaution = "caution";               // H below 6000 nT
inline constexpr const char* kWarningExtrapolated = "extrapolated"; // outside the model's 5 years
// The height lies outside the range the model states (WMM: -1 to 850 km).
inline constexpr const char* kWarningOutsideHeights = "outside the model's height range";

struct FieldElements {
    // Degrees (D east positive, I down positive) and nT, as the first record gives them.
    double D = 0, I = 0, H = 0, X = 0, Y = 0, Z = 0, F = 0;
    // Annual change, per year: D and I in degrees, the intensities in nT. Where H is 0 the
    // horizontal direction is undefined, and with it the rates of D, I and H: they are empty.
    std::optional<double> DDot, IDot, HDot;
    double XDot = 0, YDot = 0, ZDot = 0;
    std::optional<double> FDot; // empty only where F is 0
    // Grid variation for polar navigation: D less the longitude in the north, plus it in the
    // south, in (-180, 180]; only for latitudes of 55 degrees and more.
    std::optional<double> GV;
    // The UTM or UPS zone of the point ("UTM 18N", "UPS S"), the meridian convergence there
    // (grid north's bearing from true north, degrees clockwise) and D less that convergence.
    std::string GridZone;
    double Convergence = 0;
    double GridDeclination = 0;
    std::vector<std::string> Warnings;
};

// The seven elements of one record: D and I in degrees, H, X, Y, Z and F in nT. D, X, Y and Z
// are the record's Variation, BX, BY and BZ; H, F and I are derived from them.
struct MainElements {
    double D = 0, I = 0, H = 0, X = 0, Y = 0, Z = 0, F = 0;
};
MainElements MainElementsOf(const TFieldResult& record);
// The same from the declination (degrees) and the three components (nT) of any source.
MainElements ElementsOfComponents(double declination, double x, double y, double z);

// The annual change of the seven elements at a point where the field is now, the components
// being laterX, laterY, laterZ (nT) yearsToLater years on (negative when before): the rates of
// D, I and H are empty where H is 0, that of F where F is 0.
struct ElementRates {
    std::optional<double> DDot, IDot, HDot;
    double XDot = 0, YDot = 0, ZDot = 0;
    std::optional<double> FDot;
};
ElementRates RatesOf(const MainElements& now, double laterX, double laterY, double laterZ,
                     double yearsToLater);
// The same where the components change by xDot, yDot and zDot nT a year.
ElementRates RatesOfComponents(const MainElements& now, double xDot, double yDot, double zDot);

// The two records and where they were taken: Later was computed YearsToLater years after Now
// (negative when before it). Latitude and longitude in degrees, as passed to the calls.
struct ElementsInput {
    TFieldResult Now;
    TFieldResult Later;
    double YearsToLater;
    double Latitude;
    double Longitude;
    bool Extrapolated; // the date lies outside the model file's five years
};

// Derives every element; both records must hold status '0'. The model is linear in time, so
// the component rates are exact differences.
FieldElements ComputeElements(const ElementsInput& input);

// Sets the grid angles of e (GV, GridZone, Convergence, GridDeclination) at the point (degrees)
// from its D, and adds its warnings from its H and whether the date is extrapolated.
void AddGridAnglesAndWarnings(FieldElements& e, double latitude, double longitude,
                              bool extrapolated);

// An angle in degrees brought into (-180, 180].
double WrappedDegrees(double degrees);

// Grid variation: nothing below 55 degrees of latitude.
std::optional<double> GridVariation(double declination, double latitude, double longitude);

} // namespace norvane
