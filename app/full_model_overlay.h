// full_model_overlay.h - the map's lines from an official coefficient file at its full degree:
// the node records the lines are drawn from, made by the full-degree engine.
#pragma once

#include "compute_overlay.h"
#include "regional.h"

namespace norvane {

// Evaluators for the map's grid from input.FullModelPath (on WGS84, at the exact decimal year of
// the date text, read by settings, and the input's elevation above the ellipsoid): records with
// status '0' and the declination and the north, east and down components the lines are drawn
// from. A file that does not read gives every node status '2', a date that does not read '3'.
// One model, made once, serves every thread.
OverlayEngine FullModelEngine(const RegionalSettings& settings);

} // namespace norvane
