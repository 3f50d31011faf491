// full_model_input.cpp - what a full-model run reads: the coefficient file's place, exact
// decimal years from the date texts, and heights in metres above the ellipsoid.
#include "full_model_input.h"

#include "calendar.h"
#include "date_text.h"
#include "decimal_year.h"
#include "program_path.h"

#include <charconv>
#include <filesystem>

namespace norvane::calc {
namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

int Whole(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

std::string CoefficientsPath(const std::string& given) {
    const std::filesystem::path path(given);
    std::error_code error;
    if (path.has_parent_path() || std::filesystem::exists(path, error))
        return given;
    return ProgramDirectory() + given;
}

std::optional<double> FullModelYear(std::string_view text, const RegionalSettings& settings,
                                    int currentYear) {
    text = Trimmed(text);
    // A decimal year: four digits, a point and at least one digit.
    const auto point = text.find('.');
    if (point == 4 && AllDigits(text.substr(0, 4)) && AllDigits(text.substr(5))) {
        double year = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
        if (ec == std::errc() && end == text.data() + text.size() && year >= 1 && year < 10000)
            return year;
        return std::nullopt;
    }
    // An ISO date.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-' && AllDigits(text.substr(0, 4)) &&
        AllDigits(text.substr(5, 2)) && AllDigits(text.substr(8, 2))) {
        const int y = Whole(text.substr(0, 4)), m = Whole(text.substr(5, 2)),
                  d = Whole(text.substr(8, 2));
        if (!fullmodel::IsCalendarDate(y, m, d))
            return std::nullopt;
        return fullmodel::DecimalYear(y, m, d);
    }
    // A date in the regional order, read by the library's own rules.
    const auto day = ReadDate(text, settings.ShortDateFormat, settings.DateSeparator, currentYear);
    if (!day)
        return std::nullopt;
    const CivilDate date = DateOfDayNumber(*day);
    return fullmodel::DecimalYear(date.Year, date.Month, date.Day);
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
