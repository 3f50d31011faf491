// chart_request.cpp - what the windows ask of the map's charts without GDAL (the charts themselves
// are computed in zelkori-lines.so): whether two requests ask for the same chart, and the model
// series a model file's poles are tracked over.
#include "chart_compute.h"

#include "model_path.h"

#include <charconv>
#include <filesystem>

namespace norvane {

bool ChartRequest::operator==(const ChartRequest& o) const {
    return Input == o.Input && Element == o.Element && Interval == o.Interval && Poles == o.Poles &&
           Zones == o.Zones;
}

std::optional<TrackSpan> TrackSpanOf(const std::string& modelPath) {
    const std::filesystem::path path(modelPath);
    const std::string file = path.filename().string();
    const std::string_view epoch = EpochYearText(modelPath);
    int year = 0;
    const auto [end, ec] = std::from_chars(epoch.data(), epoch.data() + epoch.size(), year);
    if (ec != std::errc() || end != epoch.data() + epoch.size() || file.size() < 7)
        return std::nullopt;
    TrackSpan span;
    span.Directory = path.parent_path().string() + "/";
    span.Name = file.substr(0, file.size() - 7);
    if (span.Name == "IGRF") {
        span.From = 1900;
        span.To = 2030;
    } else {
        span.From = year;
        span.To = year + 5;
    }
    return span;
}

} // namespace norvane
