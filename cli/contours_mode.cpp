// contours_mode.cpp - the --contours run: the lines of equal value of one element as GIS lines.
#include "contours_mode.h"

#include "chart_run.h"
#include "element_contours.h"
#include "element_grid.h"
#include "exit_status.h"
#include "file_extension.h"
#include "grid_mode.h"
#include "output.h"
#include "progress_bar.h"
#include "run_estimate.h"
#include "run_warnings.h"
#include "zelkor_status.h"

#include <algorithm>
#include <span>
#include <string>
#include <unistd.h>

namespace norvane::calc {

int RunContours(const Request& r) {
    if (!IsLineFile(r.Output))
        return UsageError("--contours writes .gpkg, .geojson, .shp or .kml files, not '" +
                          r.Output + "'");
    const ChartElement element = r.ContourElement;
    // The grid is held to the limits before it is computed, its lines once the grid's values
    // tell how many vertices they will have.
    gis::RunEstimate estimate = gis::EstimateChartGrid(r.Layout, r.Jobs, IsAnnualChange(element));
    RefuseBeyondEstimate(r.Force, estimate);
    const auto source = OpenChartSource(r);
    const ChartDate date = RequestDate(r, *source);

    std::optional<gis::ElementEvaluators> evaluators;
    if (IsAnnualChange(element))
        evaluators = source->ElementEvaluators(date);
    else
        evaluators = source->AtDate(date);
    if (!evaluators)
        return LibraryFailure(kStatusBadDate, r.ModelPath, r.DateText);

    ProgressBar bar(ChartElementName(element), 1000, isatty(STDERR_FILENO) != 0);
    const auto grid =
        gis::ComputeElementGrid(r.Layout, element, *evaluators, r.Jobs, [&](double done) {
            bar.Update(static_cast<long long>(done * 1000));
            return true;
        });
    bar.Finish();
    std::string error;
    const auto levels = gis::ChartLevels(element, grid->Values, r.Interval, error);
    if (!levels)
        return UsageError("--interval: " + error);
    const std::vector<long long> vertices =
        element == ChartElement::D ? gis::DeclinationCrossings(r.Layout, grid->Values, *levels)
                                   : gis::ValueCrossings(r.Layout, grid->Values, *levels);
    long long allVertices = 0;
    for (const long long v : vertices)
        allVertices += v;
    estimate.OutputBytes = gis::LineFileBytes(allVertices, static_cast<long long>(levels->size()),
                                              gis::LowerExtension(r.Output));
    // The lines are contoured and written a share of the levels at a time: the largest share's
    // lines are held at once.
    const auto batches = gis::LevelBatches(vertices, gis::kLineVerticesAtOnce);
    long long heldVertices = 0;
    for (const auto& [first, last] : batches) {
        long long held = 0;
        for (std::size_t i = first; i < last; ++i)
            held += vertices[i];
        heldVertices = std::max(heldVertices, held);
    }
    estimate.MemoryBytes += gis::ChartLinesBytes(heldVertices);
    RefuseBeyondEstimate(r.Force, estimate);

    gis::FileMetadata metadata = ChartMetadata(*source, date, r);
    metadata["NORVANE_ELEMENT"] = ChartElementName(element);
    metadata["NORVANE_UNIT"] = ChartElementUnit(element);
    metadata["NORVANE_INTERVAL"] = PreciseText(r.Interval);
    const std::vector<std::string> warnings = ChartWarnings(r, *source, date);
    if (!warnings.empty())
        metadata["NORVANE_WARNINGS"] = JoinedWarnings(warnings);
    // D's lines are held to the field itself, as --isogonic's: each vertex the nodes do not vouch
    // for is probed at the date, and the pieces where H is below 2000 nT are marked.
    const bool declination = element == ChartElement::D;
    const gis::FieldProbe probe =
        declination ? gis::ProbeOfEvaluator(evaluators->Now()) : gis::FieldProbe{};
    // A failure of the contouring while the file is written is not the file's, so not told as a
    // failed output: a ModeFailure, which the output's report lets pass, and the file named is
    // left as it was.
    const int written = WriteOrReport([&] {
        gis::WriteElementLineShares(
            r.Output, ChartElementName(element),
            [&](const gis::LineSink& write) {
                for (const auto& [first, last] : batches) {
                    const std::span<const double> some(levels->data() + first, last - first);
                    std::vector<gis::ContourLine> lines;
                    try {
                        lines = gis::SplitAt180(
                            gis::FitElementLines(r.Layout, element, *grid, some, probe));
                    } catch (const std::exception& e) {
                        ThrowFailed(e.what());
                    }
                    write(lines);
                }
            },
            metadata, declination);
    });
    if (written != kExitOk)
        return written;
    if (grid->Failures > 0)
        return Failed(std::to_string(grid->Failures) +
                      " node(s) failed; the lines are cut around them");
    return kExitOk;
}

} // namespace norvane::calc
