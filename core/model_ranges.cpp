// model_ranges.cpp - what the shipped models state: the years of their files and the heights they
// hold for, and the model year a date calls for.
#include "model_ranges.h"

#include "model_path.h"
#include "text_compare.h"

#include <algorithm>

namespace norvane {
namespace {

// The International Geomagnetic Reference Field states no height range; the World Magnetic
// Model is stated from 1 km below to 850 km above the ellipsoid.
constexpr ModelRanges kModels[] = {
    {"IGRF", 1900, 2025, std::nullopt, std::nullopt},
    {"WMM", 2010, 2025, -1.0, 850.0},
};

} // namespace

const ModelRanges* RangesOf(std::string_view modelName) noexcept {
    for (const ModelRanges& m : kModels)
        if (m.Name == modelName)
            return &m;
    return nullptr;
}

const ModelRanges* RangesOfPath(std::string_view modelPath) noexcept {
    const auto slash = modelPath.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? modelPath : modelPath.substr(slash + 1);
    const std::string_view year = EpochYearText(modelPath);
    const std::string_view letters =
        name.substr(0, static_cast<std::size_t>(year.data() - name.data()));
    for (const ModelRanges& m : kModels)
        if (EqualNoCase(letters, m.Name))
            return &m;
    return nullptr;
}

int ModelYearFor(const ModelRanges& model, int dateYear) noexcept {
    const int year = dateYear - ((dateYear % 5) + 5) % 5;
    return std::clamp(year, model.FirstYear, model.LastYear);
}

bool OutsideHeightRange(const ModelRanges& model, long double elevation) noexcept {
    return (model.LowestKm && elevation < *model.LowestKm) ||
           (model.HighestKm && elevation > *model.HighestKm);
}

} // namespace norvane
