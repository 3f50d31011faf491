// grid_rows.cpp - computing a grid's rows of records, on several threads, handed on in row order.
#include "grid_rows.h"

#include "real48.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace norvane::gis {

void ComputeRow(const GridLayout& layout, int row, NodeEvaluator& evaluate,
                std::span<TFieldResult> records) {
    const Real48 latitude = Store(layout.Latitude(row));
    for (int column = 0; column < layout.Columns; ++column)
        records[column] = evaluate(latitude, Store(WrappedLongitude(layout.Longitude(column))));
}

namespace {

// Rows in flight: slot row % size holds row once it is computed, until it is consumed.
class RowWindow {
  public:
    RowWindow(int slots, int columns)
        : Records(static_cast<std::size_t>(slots) * columns), Ready(slots, false),
          Columns(columns) {}

    // The next row a worker is to compute, once the window has room for it; -1 when all rows
    // are taken or the run stopped.
    int Take(int rows) {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [&] { return Stopped || Next >= rows || Next < Consumed + Slots(); });
        if (Stopped || Next >= rows)
            return -1;
        return Next++;
    }
    std::span<TFieldResult> Slot(int row) {
        return {Records.data() + static_cast<std::size_t>(row % Slots()) * Columns,
                static_cast<std::size_t>(Columns)};
    }
    void Done(int row) {
        {
            std::lock_guard lock(Mutex);
            Ready[row % Slots()] = true;
        }
        Changed.notify_all();
    }
    // Waits until row is computed; false when the run stopped.
    bool WaitFor(int row) {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [&] { return Stopped || Ready[row % Slots()]; });
        return !Stopped;
    }
    void Release(int row) {
        {
            std::lock_guard lock(Mutex);
            Ready[row % Slots()] = false;
            Consumed = row + 1;
        }
        Changed.notify_all();
    }
    void Stop() {
        {
            std::lock_guard lock(Mutex);
            Stopped = true;
        }
        Changed.notify_all();
    }

  private:
    int Slots() const { return static_cast<int>(Ready.size()); }

    std::vector<TFieldResult> Records;
    std::vector<bool> Ready;
    int Columns;
    std::mutex Mutex;
    std::condition_variable Changed;
    int Next = 0;
    int Consumed = 0;
    bool Stopped = false;
};

} // namespace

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

    RowWindow window(2 * jobs, layout.Columns);
    std::vector<NodeEvaluator> evaluators;
    for (int i = 0; i < jobs; ++i)
        evaluators.push_back(makeEvaluator());
    std::vector<std::jthread> workers;
    for (int i = 0; i < jobs; ++i) {
        workers.emplace_back([&, i] {
            for (int row; (row = window.Take(layout.Rows)) >= 0;) {
                ComputeRow(layout, row, evaluators[i], window.Slot(row));
                window.Done(row);
            }
        });
    }
    // Stopped before the workers are joined, also when consume throws.
    struct StopOnExit {
        RowWindow& Window;
        ~StopOnExit() { Window.Stop(); }
    } stopOnExit{window};
    for (int row = 0; row < layout.Rows; ++row) {
        window.WaitFor(row);
        consume(row, window.Slot(row));
        window.Release(row);
        if (progress && !progress(row + 1))
            return false;
    }
    return true;
}

} // namespace norvane::gis
