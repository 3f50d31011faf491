// full_model_overlay.h - the map's lines from an official coefficient file at its full degree:
// the node records the lines are drawn from, made by the full-degree engine.
#pragma once

#include "compute_overlay.h"
#include "regional.h"

#include <memory>

namespace norvane::fullmodel {
class FieldEvaluator;
}

namespace norvane {

// Evaluators for the map's grid from input.FullModelPath (on WGS84, at the exact decimal year of
// the date text, read by settings, and the input's elevation above the ellipsoid): records with
// status '0' and the declination and the north, east and down components the lines are drawn
// from. A file that does not read gives every node status '2', a date that does not read '3'.
// The file is read once, when the engine is first asked for evaluators, and that one model
// serves every thread and every date asked for after (the lines now and a year on): a file
// replaced meanwhile gives none of them the new model.
OverlayEngine FullModelEngine(const RegionalSettings& settings);

// The same from a model already read (none: every node status '2').
OverlayEngine FullModelEngine(const RegionalSettings& settings,
                              std::shared_ptr<const fullmodel::FieldEvaluator> evaluator);

} // namespace norvane
