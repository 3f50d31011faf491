// zones_mode.cpp - the --zones run: where the horizontal field is too weak for a compass.
#include "zones_mode.h"

#include "chart_run.h"
#include "element_grid.h"
#include "exit_status.h"
#include "field_zones.h"
#include "file_extension.h"
#include "grid_mode.h"
#include "progress_bar.h"
#include "run_estimate.h"
#include "run_warnings.h"

#include <unistd.h>

namespace norvane::calc {

int RunZones(const Request& r) {
    if (gis::AreaDriverFor(r.Output) == nullptr)
        return UsageError("--zones writes .gpkg, .geojson, .shp or .kml files, not '" + r.Output +
                          "'");
    // The world grid is held to the limits before it is computed, the zones' outlines once the
    // grid's values tell how many vertices they will have. Only --step changes their size.
    constexpr const char* kSmaller = "a coarser --step";
    gis::RunEstimate estimate = gis::EstimateChartGrid(r.Layout, r.Jobs, false);
    RefuseBeyondEstimate(r.Force, estimate, kSmaller);
    const auto source = OpenChartSource(r);
    const ChartDate date = RequestDate(r, *source);

    ProgressBar bar("zones", 1000, isatty(STDERR_FILENO) != 0);
    const auto grid = gis::ComputeElementGrid(r.Layout, ChartElement::H, source->AtDate(date),
                                              r.Jobs, [&](double done) {
                                                  bar.Update(static_cast<long long>(done * 1000));
                                                  return true;
                                              });
    bar.Finish();
    const double levels[] = {kUnreliableBelowNanotesla, kCautionBelowNanotesla};
    long long allVertices = 0;
    for (const long long v : gis::ValueCrossings(r.Layout, grid->Values, levels))
        allVertices += v;
    estimate.OutputBytes = gis::LineFileBytes(allVertices, 2, gis::LowerExtension(r.Output));
    estimate.MemoryBytes += gis::ChartLinesBytes(allVertices);
    RefuseBeyondEstimate(r.Force, estimate, kSmaller);
    gis::FileMetadata metadata = ChartMetadata(*source, date, r);
    const std::vector<std::string> warnings = ChartWarnings(r, *source, date);
    if (!warnings.empty())
        metadata["NORVANE_WARNINGS"] = JoinedWarnings(warnings);
    const std::vector<gis::FieldZone> zones = gis::FieldZones(r.Layout, grid->Values);
    const int written = WriteOrReport([&] { gis::WriteZones(r.Output, zones, metadata); });
    if (written != kExitOk)
        return written;
    if (grid->Failures > 0)
        return Failed(std::to_string(grid->Failures) + " node(s) failed; the zones leave them out");
    return kExitOk;
}

} // namespace norvane::calc
