// batch_columns.h - the batch's header and result lines: the record's columns, the appended
// element columns, or one JSON object per line.
#pragma once

#include "batch.h"
#include "field_call.h"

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
// With --bearing, its columns last, at latitude and longitude (degrees).
void AppendPointLine(std::string& out, const model::PointResult& p, double latitude,
                     double longitude, const BatchSettings& settings);

// The line of a computed record, appended to out. With elements, the second call is made here
// (on state, when given: see CallField); when it fails, the line is that call's failure and
// failed is set.
void AppendLineSuccess(std::string& out, const TFieldResult& record, const CallArgs& args,
                       const BatchSettings& settings, bool& failed,
                       ModelCallState* state = nullptr);

// The same lines as texts of their own.
std::string LineFailure(std::string_view status, const BatchSettings& settings);
std::string LineSuccess(const TFieldResult& record, const CallArgs& args,
                        const BatchSettings& settings, bool& failed,
                        ModelCallState* state = nullptr);

} // namespace norvane::calc
