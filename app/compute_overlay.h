// compute_overlay.h - the map's lines over its grid, computed from the model without Qt.
#pragma once

#include "contours.h"
#include "elements_call.h"
#include "grid_layout.h"
#include "grid_rows.h"
#include "zelkor.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvane {

class SharedModelTables;

// What the lines are computed for, as the map window took it on its activation.
struct OverlayInput {
    std::string ModelPath;
    std::string DateText;
    Real48 Elevation{}; // kilometres
    // An official coefficient file the lines come from instead, at its full degree (the map's
    // View, Lines Model); empty: the main window's model file, through the library.
    std::string FullModelPath;

    bool operator==(const OverlayInput& other) const;
};

// Isogonic lines are drawn every this many degrees.
inline constexpr double kIsogonicInterval = 10;
// Lines of equal annual change of the declination are drawn every this many minutes of arc a
// year.
inline constexpr double kAnnualChangeInterval = 5;
// ... and only where H is at least kCautionBelowNanotesla: nearer the magnetic poles the
// declination turns so fast that the lines would run together into a hatch.

// How the grid's records are computed for the input at one date: evaluators for gis::ComputeRows.
using OverlayEngine =
    std::function<gis::EvaluatorFactory(const OverlayInput& input, const std::string& dateText)>;

// The lines over the map's grid and where the horizontal field is weak.
struct OverlayLayers {
    OverlayInput Input;
    gis::GridLayout Layout;
    std::vector<TFieldResult> Records;          // at the date, node by node
    std::vector<bool> Weak;                     // H below 2000 nT: the compass is unreliable
    std::vector<gis::ContourLine> Isogonic;     // every 10 degrees; Blackout where H < 2000
    bool HasAnnualChange = false;               // AnnualChange computed
    std::vector<gis::ContourLine> AnnualChange; // minutes of arc a year, where H >= 6000 nT
    // Why there are no lines at all (no node could be computed), for the legend; empty when
    // there are lines.
    std::string Problem;
    // The model file as the computation's model-call states read it (each file read once for
    // all of them), which a later computation that takes these layers again reads it from; for
    // an Engine of the request's, that engine (its reading of the file) likewise.
    std::shared_ptr<SharedModelTables> Tables;
    OverlayEngine Engine;
};

// The map's grid: every whole degree from 180 W to 180 E and from 87 S to 87 N, a little beyond
// the picture's 85 degrees so that the lines run to its edges.
gis::GridLayout MapGridLayout();

// ZELKORC with the input's model path and elevation at the date, the path and the date cut to
// the library's argument size as the windows cut them; safe from any thread, as the library
// takes its own lock around each call.
gis::EvaluatorFactory LibraryEvaluators(const OverlayInput& input, const std::string& dateText);

// The call ZELKORC makes, on a model call state of each evaluator's own that tests the model
// file's existence once for the evaluator: the same records without the library's lock or a test
// on every call. The states read the model file through tables, shared by every state of one
// computation, so that a file replaced while it runs gives none of its lines the new model.
gis::EvaluatorFactory LibraryStateEvaluators(const OverlayInput& input, const std::string& dateText,
                                             std::shared_ptr<SharedModelTables> tables);

// The same records as LibraryEvaluators gives, a row of layout at a time, from the library's row
// engine on a model call state for each thread (reading the file through tables): no thread
// waits for the library's lock, so the window's own calls go on beside them.
gis::RowEvaluatorFactory LibraryRows(const OverlayInput& input, const std::string& dateText,
                                     const gis::GridLayout& layout,
                                     std::shared_ptr<SharedModelTables> tables);

// One computation: the lines for Input, and the annual change lines when asked for.
struct OverlayRequest {
    OverlayInput Input;
    bool AnnualChange = false;
    // The date a year on and the years between, as the library reads dates; nothing when the
    // input's date does not read (the annual change then has no lines).
    std::optional<RateDate> Later;
    // Layers computed before; when for the same input, their records and isogonic lines are used
    // again, so that only the annual change is computed.
    std::shared_ptr<const OverlayLayers> Base;
    OverlayEngine Engine = LibraryEvaluators;
    // The records by the library's own model call on states of the computation's own instead of
    // Engine: the grid's by LibraryRows, and those that hold the lines' vertices to the field one
    // point at a time (the same records as LibraryEvaluators gives, without its lock).
    bool ByLibraryRows = false;
    int Jobs = 1; // threads for the grid's rows
};

// Whether layers hold everything request asks for: its input and each kind of line it asks for.
bool OverlayCovers(const OverlayLayers& layers, const OverlayRequest& request);
// Whether a computation of running brings everything request asks for.
bool OverlayCovers(const OverlayRequest& running, const OverlayRequest& request);

// Called with the progress of a computation, 0 to 100, on the computing thread.
using OverlayProgress = std::function<void(int percent)>;

// Computes the request's layers on the calling thread. Checks cancel after every row and returns
// nothing once it is set. Records that fail leave their nodes out of the lines; when every node
// fails, the layers say why in Problem.
std::shared_ptr<OverlayLayers> ComputeOverlay(const OverlayRequest& request,
                                              const std::atomic<bool>& cancel,
                                              const OverlayProgress& progress = {});

} // namespace norvane
