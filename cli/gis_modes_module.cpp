// gis_modes_module.cpp - the entry of norvane-calc-gis.so: the grids, lines, charts and the
// full-degree model, dispatched as the program did before they moved into the module.
#include "band_grid_mode.h"
#include "batch_mode.h"
#include "contours_mode.h"
#include "exit_status.h"
#include "geoid_heights.h"
#include "gis_modes.h"
#include "grid_crs.h"
#include "grid_mode.h"
#include "output_file.h"
#include "point_mode.h"
#include "poles_mode.h"
#include "series_mode.h"
#include "table_mode.h"
#include "zones_mode.h"

#include <cstdio>
#include <exception>
#include <new>

using namespace norvane::calc;

namespace {

int Dispatch(const Request& request) {
    switch (request.Which) {
    case Mode::Point: // heights above mean sea level, a bearing's --grid-crs
        return RunPoint(request, RequestHeights(request));
    case Mode::Batch:
        return RunBatchMode(request, RequestHeights(request));
    case Mode::Contours:
        return RunContours(request);
    case Mode::Poles:
        return RunPoles(request);
    case Mode::Zones:
        return RunZones(request);
    case Mode::Series:
        return RunSeries(request);
    case Mode::Table:
        return RunTable(request);
    default:
        break;
    }
    if (IsBandGrid(request)) // chosen bands, sample types and formats, from either engine
        return RunBandGrid(request);
    switch (request.Which) {
    case Mode::Grid:
        return RunGrid(request);
    case Mode::Isogonic:
        return RunIsogonic(request);
    default:
        break;
    }
    return kExitUsage;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int NorvaneCalcRunGisMode(const Request& given) {
    std::set_new_handler(OutOfMemory);
    try {
        Request request = given;
        std::string error;
        if (!PrepareGridCrs(request, error))
            return UsageError(error);
        // The module's own failures are reported here: they do not cross into the program.
        return RunReported([&] { return Dispatch(request); });
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "norvane-calc: out of resources: %s\n", e.what());
        return kExitFailed;
    }
}
