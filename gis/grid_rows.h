// grid_rows.h - computing a grid's rows of records, on several threads, handed on in row order.
#pragma once

#include "grid_layout.h"
#include "ordered_pool.h"
#include "zelkor.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <vector>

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

// The records of a whole row for a fixed model, date and elevation: fills records
// (layout.Columns of them) with the nodes of row, west to east, the nodes placed as ComputeRow
// places them. Each worker thread gets its own from a RowEvaluatorFactory.
using RowEvaluator = std::function<void(int row, std::span<TFieldResult> records)>;
using RowEvaluatorFactory = std::function<RowEvaluator()>;

// Computes every row of layout with jobs threads (1: on the calling thread alone), each with a
// row evaluator of its own. prepare(row, records, prepared) runs on the thread that computed the
// row and turns its records into what consume(row, prepared) then takes on the calling thread,
// in order from the north row down, so that the work on a row's values (its elements, its text)
// is spread over the threads too. Holds at most 2 * jobs rows at a time, and as many Prepared
// values, each used again for a later row with what an earlier row left in it (so that its
// buffers need no new memory): prepare sets all of it. progress as for ComputeRows; returns
// false when it stopped the run.
template <class Prepared>
bool ComputePreparedRows(
    const GridLayout& layout, const RowEvaluatorFactory& makeEvaluator, int jobs,
    const std::function<void(int row, std::span<const TFieldResult> records, Prepared&)>& prepare,
    const std::function<void(int row, Prepared& prepared)>& consume,
    const RowProgress& progress = {}) {
    jobs = std::clamp(jobs, 1, std::max(1, layout.Rows));
    const std::size_t columns = static_cast<std::size_t>(layout.Columns);
    std::vector<RowEvaluator> evaluators;
    std::vector<std::vector<TFieldResult>> records(static_cast<std::size_t>(jobs));
    for (int i = 0; i < jobs; ++i) {
        evaluators.push_back(makeEvaluator());
        records[static_cast<std::size_t>(i)].resize(columns);
    }
    // One prepared value for each row that can be in flight: row r has the one of r - window,
    // which the consumer has already taken, since a row is only started once the row a window
    // before it has been consumed. Their buffers are kept from row to row.
    const int window = 2 * jobs;
    std::vector<Prepared> made(static_cast<std::size_t>(window));
    const auto work = [&](int worker, int row) {
        std::vector<TFieldResult>& mine = records[static_cast<std::size_t>(worker)];
        evaluators[static_cast<std::size_t>(worker)](row, mine);
        prepare(row, mine, made[static_cast<std::size_t>(row % window)]);
        return row;
    };
    if (jobs == 1) {
        for (int row = 0; row < layout.Rows; ++row) {
            work(0, row);
            consume(row, made[static_cast<std::size_t>(row % window)]);
            if (progress && !progress(row + 1))
                return false;
        }
        return true;
    }
    int nextRow = 0;
    return RunInOrder<int, int>(
        jobs, window,
        [&]() -> std::optional<int> {
            return nextRow < layout.Rows ? std::optional<int>(nextRow++) : std::nullopt;
        },
        [&](int worker, int& row) { return work(worker, row); },
        [&](int& row) {
            consume(row, made[static_cast<std::size_t>(row % window)]);
            return !progress || progress(row + 1);
        });
}

} // namespace norvane::gis
