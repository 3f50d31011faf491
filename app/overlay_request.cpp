// overlay_request.cpp - what the map's lines are asked for and what they cover, without GDAL: the
// map's grid, the library's evaluators, and whether shown or running lines already bring a
// request's.
#include "compute_overlay.h"

#include "call_args.h"

#include <cstring>

namespace norvane {

bool OverlayInput::operator==(const OverlayInput& other) const {
    return ModelPath == other.ModelPath && DateText == other.DateText &&
           FullModelPath == other.FullModelPath &&
           std::memcmp(Elevation.Bytes, other.Elevation.Bytes, sizeof Elevation.Bytes) == 0;
}

gis::GridLayout MapGridLayout() {
    gis::GridLayout layout;
    layout.Step = 1;
    layout.FirstLonIndex = -180;
    layout.FirstLatIndex = 87;
    layout.Columns = 361;
    layout.Rows = 175;
    return layout;
}

gis::EvaluatorFactory LibraryEvaluators(const OverlayInput& input, const std::string& dateText) {
    // Cut to fit, as the windows pass their texts.
    const TDateArg date = CutDateArg(dateText);
    const TModelArg model = CutModelArg(input.ModelPath);
    const Real48 elevation = input.Elevation;
    return [=]() -> gis::NodeEvaluator {
        return [=](Real48 latitude, Real48 longitude) {
            return ZELKORC(date, latitude, longitude, elevation, model);
        };
    };
}

bool OverlayCovers(const OverlayLayers& layers, const OverlayRequest& request) {
    return layers.Input == request.Input && (!request.AnnualChange || layers.HasAnnualChange);
}

bool OverlayCovers(const OverlayRequest& running, const OverlayRequest& request) {
    return running.Input == request.Input && (!request.AnnualChange || running.AnnualChange);
}

} // namespace norvane
