// array_field.h - the field over arrays of points and over grids, on several threads, written
// into output columns the caller allocated.
#pragma once

#include "field_evaluator.h"
#include "grid_layout.h"
#include "point_field.h"
#include "state_pool.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::python {

// The float64 outputs of every point, under norvane-calc's JSON names (ValueName).
enum OutputValue {
    kD,
    kI,
    kH,
    kX,
    kY,
    kZ,
    kF,
    kDDot,
    kIDot,
    kHDot,
    kXDot,
    kYDot,
    kZDot,
    kFDot,
    kGV,
    kGridDeclination,
    kVariation,
    kBR,
    kBTheta,
    kBPhi,
    kBx,
    kBy,
    kBz,
    kSigmaD,
    kSigmaI,
    kSigmaH,
    kSigmaX,
    kSigmaY,
    kSigmaZ,
    kSigmaF,
    kValueCount
};
const char* ValueName(int value) noexcept;

// Characters of the longest grid zone text ("UTM 18N", "UPS S").
inline constexpr std::size_t kZoneWidth = 8;

// The grid zones as small codes, one byte a point: 0 none (a failed point), 1 to 60 the UTM
// zones north, 61 to 120 south, 121 UPS N, 122 UPS S; ZoneText(code) is the zone's text.
inline constexpr int kZoneCodes = 123;
std::uint8_t ZoneCode(std::string_view zone) noexcept;
std::string ZoneText(int code);

// True for the rates, which only an evaluation with rates computes.
bool IsRate(int value) noexcept;

// True for the uncertainties (full models only).
bool IsSigma(int value) noexcept;

// Output columns of Count points each, C order. A failed point gets NaN values, warnings 0 and
// an empty zone. A column the evaluation does not give is null and left out: the rates without
// rates, the uncertainties for a .MD model.
struct Outputs {
    bool Rates = true;
    double* Values[kValueCount];
    std::int8_t* Status;
    std::uint8_t* Warnings;
    std::uint8_t* Zones; // the grid zone's code (ZoneCode)
};

// An input of the broadcast shape: its first element and its stride per axis, in bytes (0 along
// the axes it is broadcast over).
struct InputView {
    const char* Base = nullptr;
    std::vector<std::ptrdiff_t> Strides;
    std::size_t ItemSize = 8;
};

// How the date input holds its dates: float64 decimal years, int64 days since 1970 (NumPy's
// datetime64[D], its NaT the lowest int64), or fixed-width UCS-4 text.
enum class DateKind { DecimalYear, Day, Text };

struct ArrayInputs {
    std::vector<std::ptrdiff_t> Shape;
    InputView Latitude, Longitude, Elevation; // float64
    InputView Date;
    DateKind Dates = DateKind::DecimalYear;
};

std::size_t PointCount(const std::vector<std::ptrdiff_t>& shape) noexcept;

// Every point of inputs into outputs, on threads threads (at least one): latitudes, longitudes,
// elevations and dates held as norvane-calc holds the same numbers and texts.
void EvaluateArrays(StatePool& pool, const TModelArg& model, const ArrayInputs& inputs,
                    const Outputs& outputs, int threads);

// Every node of layout, rows north to south, into outputs: the node's latitude and its longitude
// brought into -180..180 held as norvane-calc's grids hold them, at one elevation and date (kept
// from the date input: nothing gives status input everywhere).
struct GridInputs {
    gis::GridLayout Layout;
    std::optional<Real48> Elevation;
    std::optional<TDateArg> Date;
};
void EvaluateGrid(StatePool& pool, const TModelArg& model, const GridInputs& inputs,
                  const Outputs& outputs, int threads);

// The same over a full-degree model, as norvane-calc --coefficients reads the same numbers and
// texts: latitudes and longitudes held as the Real48 of their shortest text, elevations in km
// above the ellipsoid, decimal years as they are, days at 00:00, texts by
// fullmodel::YearOfDateText. The record's seven are the field in the record's frames. One
// evaluator serves every thread.
void EvaluateFullArrays(const fullmodel::FieldEvaluator& model, const ArrayInputs& inputs,
                        const Outputs& outputs, int threads);

// Every node of layout over a full-degree model, each row of latitude set up once.
struct FullGridInputs {
    gis::GridLayout Layout;
    double ElevationKm = 0;
    std::optional<double> Year;
};
void EvaluateFullGrid(const fullmodel::FieldEvaluator& model, const FullGridInputs& inputs,
                      const Outputs& outputs, int threads);

// One date of a date input as a full model takes it.
std::optional<double> FullYearOf(const char* item, DateKind kind, std::size_t itemSize,
                                 const RegionalSettings& settings, int currentYear);

// One date of a date input as the library takes it; nothing when it does not read.
std::optional<TDateArg> DateOf(const char* item, DateKind kind, std::size_t itemSize,
                               const RegionalSettings& settings);

} // namespace norvane::python
