// chart_request.cpp - whether two requests of the map's charts ask for the same chart, without
// GDAL (the charts themselves are computed in zelkori-lines.so).
#include "chart_compute.h"

namespace norvane {

bool ChartRequest::operator==(const ChartRequest& o) const {
    return Input == o.Input && Element == o.Element && Interval == o.Interval && Poles == o.Poles &&
           Zones == o.Zones;
}

} // namespace norvane
