// batch_columns.h - the batch's header and result lines: the record's columns, the appended
// element columns, or one JSON object per line.
#pragma once

#include "batch.h"
#include "model_output.h"

#include <optional>
#include <string>
#include <string_view>

namespace norvane::calc {

// The header line with its line end; empty for JSON Lines. A model at full degree adds the
// sigma columns after the element columns.
std::string BatchHeader(const BatchSettings& settings);

// The line of an input line that failed with status ("input", "1", "2", ...), appended to out;
// every column empty.
void AppendLineFailure(std::string& out, std::string_view status, const BatchSettings& settings);

// The line of a point evaluated through the model interface (status '0'), appended to out: the
// record's columns (the tables' record, or the full degree's values), with the elements the
// element columns (and the sigma columns of a model at full degree), or with json one object.
// With --bearing, its columns last, at latitude and longitude (degrees). The JSON object has
// the line's provenance after its "model", when given.
void AppendPointLine(std::string& out, const model::PointResult& p, double latitude,
                     double longitude, const BatchSettings& settings,
                     const std::optional<PointProvenance>& provenance = std::nullopt);

} // namespace norvane::calc
