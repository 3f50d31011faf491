// stated_heights.h - the heights a full model's file is stated for, and whether a height lies
// outside them.
#pragma once

#include "field_model.h"
#include "model_ranges.h"

namespace norvane::fullmodel {

// The ranges of the model family the file belongs to, as the .MD files of the same family have
// them (norvane::ModelRanges): a .COF whose header names a WMM model ("WMM-2025",
// "WMMHR-2025") the WMM's -1 to 850 km; an IGRF file the IGRF's, which states no heights; any
// other model nothing.
const ModelRanges* StatedRanges(const FieldModel& model) noexcept;

// True when the model states a height range and heightMetres (above the ellipsoid) lies outside
// it.
bool IsOutsideStatedHeights(const FieldModel& model, double heightMetres) noexcept;

} // namespace norvane::fullmodel
