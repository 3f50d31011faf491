// overlay_probe.h - the field where the map's isogonic lines are held to it, each point computed
// once.
#pragma once

#include "declination_fit.h"
#include "grid_layout.h"
#include "grid_rows.h"

#include <span>

namespace norvane {

// gis::FitDeclinationLines' probe over the map's grid. The model takes a point with both
// coordinates held as Real48, so a probe's sample depends only on those two Real48s. A point that
// is a node of the grid to the last bit of both takes the node's own sample (the declination and
// H the grid's records gave, NaN where they failed) without a call, and a point that is the one
// probed just before takes that sample again: moving a vertex onto its level first probes the
// two nodes of its cell's side and then, by the same interpolation that placed it, the vertex
// itself. Every other point is computed by evaluate. The samples are those evaluate gives at
// the same point, as long as the grid's records are evaluate's at the nodes.
class TOverlayProbe {
  public:
    // nodeDeclination and nodeH: the grid's samples node by node (row by row from the north), as
    // FitDeclinationLines takes them; they and layout must outlive the probe.
    TOverlayProbe(const gis::GridLayout& layout, std::span<const double> nodeDeclination,
                  std::span<const double> nodeH, gis::NodeEvaluator evaluate);

    // The sample at latitude and longitude (degrees, the longitude within -180..180).
    gis::FieldSample operator()(double latitude, double longitude);

    // How many points evaluate was called for so far.
    long Evaluated() const { return Calls; }

  private:
    const gis::GridLayout& Layout;
    std::span<const double> NodeD;
    std::span<const double> NodeH;
    gis::NodeEvaluator Evaluate;
    bool HasLast = false;
    Real48 LastLatitude{};
    Real48 LastLongitude{};
    gis::FieldSample Last{};
    long Calls = 0;
};

} // namespace norvane
