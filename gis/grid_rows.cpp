// grid_rows.cpp - computing a grid's rows of records, on several threads, handed on in row order.
#include "grid_rows.h"

#include "ordered_pool.h"
#include "real48.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace norvane::gis {

void ComputeRow(const GridLayout& layout, int row, NodeEvaluator& evaluate,
                std::span<TFieldResult> records) {
    const Real48 latitude = Store(layout.Latitude(row));
    for (int column = 0; column < layout.Columns; ++column)
        records[column] = evaluate(latitude, Store(WrappedLongitude(layout.Longitude(column))));
}

bool ComputeRows(const GridLayout& layout, const EvaluatorFactory& makeEvaluator, int jobs,
                 const RowConsumer& consume, const RowProgress& progress) {
    jobs = std::clamp(jobs, 1, std::max(1, layout.Rows));
    if (jobs == 1) {
        NodeEvaluator evaluate = makeEvaluator();
        std::vector<TFieldResult> records(layout.Columns);
        for (int row = 0; row < layout.Rows; ++row) {
            ComputeRow(layout, row, evaluate, records);
            consume(row, records);
            if (progress && !progress(row + 1))
                return false;
        }
        return true;
    }

    std::vector<NodeEvaluator> evaluators;
    for (int i = 0; i < jobs; ++i)
        evaluators.push_back(makeEvaluator());
    int nextRow = 0, rowsDone = 0;
    return RunInOrder<int, std::vector<TFieldResult>>(
        jobs, 2 * jobs,
        [&]() -> std::optional<int> {
            return nextRow < layout.Rows ? std::optional<int>(nextRow++) : std::nullopt;
        },
        [&](int worker, int& row) {
            std::vector<TFieldResult> records(static_cast<std::size_t>(layout.Columns));
            ComputeRow(layout, row, evaluators[static_cast<std::size_t>(worker)], records);
            return records;
        },
        [&](std::vector<TFieldResult>& records) {
            consume(rowsDone, records);
            ++rowsDone;
            return !progress || progress(rowsDone);
        });
}

} // namespace norvane::gis
