// grid_layout.cpp - a grid of nodes at whole multiples of a step over a longitude/latitude region.
#include "grid_layout.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace norvane::gis {
namespace {

// A row is computed and held whole (a record and the elements of each node, on each thread).
constexpr double kMaxColumns = 1e7;

// Index of the first multiple of step at or above value, and of the last at or below it; a
// value within a billionth of a step of a multiple counts as that multiple. Whole numbers held
// as doubles: a tiny step gives indices beyond every integer type, which LayoutOf refuses.
double FirstMultiple(double value, double step) {
    return std::ceil(value / step - 1e-9);
}
double LastMultiple(double value, double step) {
    return std::floor(value / step + 1e-9);
}

// Indices up to 2^53 are whole numbers exactly in a double and in a long long.
bool ExactIndex(double index) {
    return std::fabs(index) <= 0x1p53;
}

std::optional<double> ReadNumber(std::string_view text) {
    double value = 0;
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<GridRegion> ReadRegion(std::string_view text, std::string& error) {
    std::vector<double> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = text.find('/', start);
        const auto value = ReadNumber(text.substr(start, slash - start));
        if (!value) {
            error = "--region must be W/E/S/N in degrees, not '" + std::string(text) + "'";
            return std::nullopt;
        }
        parts.push_back(*value);
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    if (parts.size() != 4) {
        error = "--region must be W/E/S/N in degrees, not '" + std::string(text) + "'";
        return std::nullopt;
    }
    const GridRegion r{parts[0], parts[1], parts[2], parts[3]};
    if (std::fabs(r.West) > 180 || std::fabs(r.East) > 180 || r.West == r.East) {
        error = "--region: West and East must differ and lie within -180..180";
        return std::nullopt;
    }
    if (r.South < -90 || r.North > 90 || r.South >= r.North) {
        error = "--region: South must lie below North, both within -90..90";
        return std::nullopt;
    }
    return r;
}

std::optional<GridLayout> LayoutOf(const GridRegion& region, double step, std::string& error) {
    if (!(step > 0) || !std::isfinite(step)) {
        error = "--step must be a number of degrees above 0";
        return std::nullopt;
    }
    const double east = region.East < region.West ? region.East + 360 : region.East;
    const double firstLon = FirstMultiple(region.West, step);
    const double lastLon = LastMultiple(east, step);
    const double northLat = LastMultiple(region.North, step);
    const double southLat = FirstMultiple(region.South, step);
    const double columns = lastLon - firstLon + 1;
    const double rows = northLat - southLat + 1;
    if (columns < 1 || rows < 1) {
        error = "--region holds no multiple of --step on one of its axes";
        return std::nullopt;
    }
    if (columns > kMaxColumns) {
        error = "--region with this --step would make rows of more than 10 million nodes";
        return std::nullopt;
    }
    if (columns * rows > 1e9) {
        error = "--region with this --step would hold more than a billion nodes";
        return std::nullopt;
    }
    if (!ExactIndex(firstLon) || !ExactIndex(lastLon) || !ExactIndex(northLat) ||
        !ExactIndex(southLat)) {
        error = "--step is too small for the region's coordinates";
        return std::nullopt;
    }
    GridLayout layout;
    layout.Step = step;
    layout.FirstLonIndex = static_cast<long long>(firstLon);
    layout.FirstLatIndex = static_cast<long long>(northLat);
    layout.Columns = static_cast<int>(columns);
    layout.Rows = static_cast<int>(rows);
    return layout;
}

std::optional<GridLayout> CellLayoutOf(const GridRegion& region, double step, std::string& error) {
    auto layout = LayoutOf(region, step, error);
    if (!layout)
        return std::nullopt;
    // n multiples on an axis bound n - 1 cells; the first cell's centre lies half a step past
    // the first multiple, and the north row's half a step below the northmost one.
    if (layout->Columns < 2 || layout->Rows < 2) {
        error = "--region holds no cell of --step on one of its axes";
        return std::nullopt;
    }
    layout->Columns -= 1;
    layout->Rows -= 1;
    layout->FirstLatIndex -= 1;
    layout->Shift = 0.5;
    return layout;
}

std::string ThinLayoutError(const GridLayout& layout) {
    if (layout.Columns >= 2 && layout.Rows >= 2)
        return {};
    char text[160];
    std::snprintf(text, sizeof text,
                  "--region with --step %g holds %d column(s) and %d row(s) of nodes: a grid "
                  "needs at least 2 of each",
                  layout.Step, layout.Columns, layout.Rows);
    return text;
}

double WrappedLongitude(double longitude) noexcept {
    return longitude > 180 ? longitude - 360 : longitude;
}

} // namespace norvane::gis
