// series_steps.cpp - the years of a series through time and the calendar day of each.
#include "series_steps.h"

#include "number_text.h"

#include <cmath>
#include <cstdio>

namespace norvane {

std::optional<std::vector<double>> SeriesYears(double from, double to, double step,
                                               std::string& error) {
    if (!(from >= 1000 && to <= 9999 && from <= to)) {
        error = "the years must run from 1000 to 9999, the first not after the last";
        return std::nullopt;
    }
    if (!(step > 0) || !std::isfinite(step)) {
        error = "the step must be a number of years above 0";
        return std::nullopt;
    }
    const double count = std::floor((to - from) / step + 1e-6) + 1;
    if (count > static_cast<double>(kMostSeriesSteps)) {
        error = "the series would hold more than " + std::to_string(kMostSeriesSteps) + " steps";
        return std::nullopt;
    }
    std::vector<double> years;
    for (long long k = 0; k < static_cast<long long>(count); ++k) {
        const double year = from + static_cast<double>(k) * step;
        years.push_back(std::fabs(year - to) <= 1e-6 * step ? to : std::min(year, to));
    }
    return years;
}

std::optional<CivilDate> DayOfDecimalYear(double year) noexcept {
    if (!(year >= 1000 && year < 10000))
        return std::nullopt;
    char text[32];
    std::snprintf(text, sizeof text, "%.9f", year);
    return ReadDecimalYear(text);
}

std::string SeriesYearText(double year) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9f", year);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace norvane
