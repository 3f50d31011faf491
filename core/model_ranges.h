// model_ranges.h - what the shipped models state: the years of their files and the heights they
// hold for, and the model year a date calls for.
#pragma once

#include <optional>
#include <string_view>

namespace norvane {

// The heights the field evaluation can take at all, in kilometres: above kLowestElevation
// (deeper, the geometry of the Earth's core breaks down) and up to kHighestElevation.
inline constexpr long double kLowestElevation = -6000;
inline constexpr long double kHighestElevation = 1e6;

// A model's shipped files (one per five years, FirstYear to LastYear) and, when the model states
// one, the heights it holds for.
struct ModelRanges {
    std::string_view Name; // "IGRF", "WMM"
    int FirstYear;
    int LastYear;
    std::optional<double> LowestKm;  // WMM: -1 km
    std::optional<double> HighestKm; // WMM: 850 km
};

// The ranges of a model name ("IGRF", "WMM", in upper case); nothing for any other.
const ModelRanges* RangesOf(std::string_view modelName) noexcept;

// The ranges of the model a model file path names: the letters of its file name in front of the
// year (see EpochYearText), in either case; nothing when they name no shipped model.
const ModelRanges* RangesOfPath(std::string_view modelPath) noexcept;

// The model year for a date's year: rounded down to a multiple of 5, and within the model's
// shipped years.
int ModelYearFor(const ModelRanges& model, int dateYear) noexcept;

// True when the model states a height range and elevation (km) lies outside it.
bool OutsideHeightRange(const ModelRanges& model, long double elevation) noexcept;

} // namespace norvane
