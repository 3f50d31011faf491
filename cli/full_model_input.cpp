// full_model_input.cpp - what a full-model run reads: the coefficient file's place, exact
// decimal years from the date texts, and heights in metres above the ellipsoid.
#include "full_model_input.h"

#include "date_year.h"
#include "program_path.h"

#include <filesystem>

namespace norvane::calc {

std::string CoefficientsPath(const std::string& given) {
    const std::filesystem::path path(given);
    std::error_code error;
    if (path.has_parent_path() || std::filesystem::exists(path, error))
        return given;
    return ProgramDirectory() + given;
}

std::optional<double> FullModelYear(std::string_view text, const RegionalSettings& settings,
                                    int currentYear) {
    return fullmodel::YearOfDateText(text, settings, currentYear);
}

HeightConverter::HeightConverter(HeightReference reference, ElevationUnit unit)
    : unitMetres_(unit == ElevationUnit::Kilometres ? 1000.0
                  : unit == ElevationUnit::Metres   ? 1.0
                                                    : 0.3048) {
    if (reference == HeightReference::MeanSeaLevel)
        geoid_ = std::make_unique<fullmodel::Geoid>();
}

double HeightConverter::Metres(double latitude, double longitude, double given) {
    const double metres = given * unitMetres_;
    return geoid_ ? geoid_->EllipsoidalHeight(latitude, longitude, metres) : metres;
}

} // namespace norvane::calc
