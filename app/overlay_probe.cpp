// overlay_probe.cpp - the field where the map's isogonic lines are held to it, each point computed
// once.
#include "overlay_probe.h"

#include "field_elements.h"
#include "real48.h"
#include "zelkor_status.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace norvane {
namespace {

bool Same(const Real48& a, const Real48& b) {
    return std::memcmp(a.Bytes, b.Bytes, sizeof a.Bytes) == 0;
}

} // namespace

TOverlayProbe::TOverlayProbe(const gis::GridLayout& layout, std::span<const double> nodeDeclination,
                             std::span<const double> nodeH, gis::NodeEvaluator evaluate)
    : Layout(layout), NodeD(nodeDeclination), NodeH(nodeH), Evaluate(std::move(evaluate)) {}

gis::FieldSample TOverlayProbe::operator()(double latitude, double longitude) {
    const Real48 lat = Store(latitude);
    const Real48 lon = Store(longitude);
    const std::size_t nodes = static_cast<std::size_t>(Layout.Nodes());
    if (NodeD.size() == nodes && NodeH.size() == nodes && Layout.Step > 0) {
        // The grid's records were computed at Store(Latitude(row)) and at
        // Store(WrappedLongitude(Longitude(column))); on a grid round the whole Earth a longitude
        // has two columns.
        const double row = std::round((Layout.Latitude(0) - latitude) / Layout.Step);
        if (row >= 0 && row < Layout.Rows &&
            Same(lat, Store(Layout.Latitude(static_cast<int>(row))))) {
            const double column = std::round((longitude - Layout.Longitude(0)) / Layout.Step);
            const double turn = std::round(360 / Layout.Step);
            for (const double c : {column, column + turn, column - turn}) {
                if (c < 0 || c >= Layout.Columns ||
                    !Same(lon, Store(gis::WrappedLongitude(Layout.Longitude(static_cast<int>(c))))))
                    continue;
                const std::size_t i =
                    static_cast<std::size_t>(row) * Layout.Columns + static_cast<std::size_t>(c);
                return {NodeD[i], NodeH[i]};
            }
        }
    }
    if (HasLast && Same(lat, LastLatitude) && Same(lon, LastLongitude))
        return Last;
    ++Calls;
    const TFieldResult r = Evaluate(lat, lon);
    gis::FieldSample sample{NAN, NAN};
    if (r.Status == kStatusOk) {
        const MainElements m = MainElementsOf(r);
        sample = {m.D, m.H};
    }
    HasLast = true;
    LastLatitude = lat;
    LastLongitude = lon;
    Last = sample;
    return sample;
}

} // namespace norvane
