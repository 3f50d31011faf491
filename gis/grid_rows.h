// grid_rows.h - computing a grid's rows of records, on several threads, handed on in row order.
#pragma once

#include "grid_layout.h"
#include "zelkor.h"

#include <functional>
#include <span>

namespace norvane::gis {

// The field at one node (latitude, longitude in degrees, the longitude within -180..180) for a
// fixed model, date and elevation. Each worker thread gets its own from an EvaluatorFactory, so
// that an evaluator with a library state of its own runs beside the others.
using NodeEvaluator = std::function<TFieldResult(Real48 latitude, Real48 longitude)>;
using EvaluatorFactory = std::function<NodeEvaluator()>;

// Fills records (layout.Columns of them) with the nodes of one row, west to east. The node's
// latitude and longitude are stored as Real48 from the grid's multiples of the step, the
// longitude brought into -180..180.
void ComputeRow(const GridLayout& layout, int row, NodeEvaluator& evaluate,
                std::span<TFieldResult> records);

// Called on the calling thread with each row, in order from the north row down.
using RowConsumer = std::function<void(int row, std::span<const TFieldResult> records)>;
// Called on the calling thread after each consumed row with the number of rows done so far;
// returning false stops the run.
using RowProgress = std::function<bool(int rowsDone)>;

// Computes every row of layout with jobs threads (1: on the calling thread alone), each with an
// evaluator of its own, and hands the rows to consume in order. Holds at most 2 * jobs rows at
// a time. Returns false when progress stopped the run.
bool ComputeRows(const GridLayout& layout, const EvaluatorFactory& makeEvaluator, int jobs,
                 const RowConsumer& consume, const RowProgress& progress = {});

} // namespace norvane::gis
