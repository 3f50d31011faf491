// element_grid.cpp - one chart element's value at every node of a grid, from the records of a
// node evaluator (and of a second one a year on, for the annual changes).
#include "element_grid.h"

#include "real48.h"
#include "zelkor_status.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace norvane::gis {
namespace {

double Value(const Real48& r) noexcept {
    return static_cast<double>(Widen(r));
}

// One pass over the grid's records: a row at a time from rows where it is set, else node by node.
bool RecordRows(const GridLayout& layout, const EvaluatorFactory& nodes, const RowSource& rows,
                int jobs, const RowConsumer& consume, const RowProgress& progress) {
    if (!rows)
        return ComputeRows(layout, nodes, jobs, consume, progress);
    using Records = std::vector<TFieldResult>;
    return ComputePreparedRows<Records>(
        layout, rows(layout), jobs,
        [](int, std::span<const TFieldResult> records, Records& out) {
            out.assign(records.begin(), records.end());
        },
        [&](int row, Records& records) { consume(row, records); }, progress);
}

} // namespace

std::optional<ElementGrid> ComputeElementGrid(const GridLayout& layout, ChartElement element,
                                              const ElementEvaluators& evaluators, int jobs,
                                              const GridProgress& progress) {
    const bool change = IsAnnualChange(element);
    if (change && !evaluators.Later)
        throw std::invalid_argument("an annual change needs the evaluators a year on");
    const std::size_t nodes = static_cast<std::size_t>(layout.Nodes());
    const double passes = change ? 2 : 1;
    ElementGrid grid;
    grid.Values.assign(nodes, NAN);
    std::vector<std::array<double, 3>> components; // X, Y, Z at the date, for the second pass
    if (change)
        components.assign(nodes, {NAN, NAN, NAN});
    std::vector<char> failed(change ? nodes : 0, 0);
    const bool declination = element == ChartElement::D;
    if (declination)
        grid.Horizontal.assign(nodes, NAN);

    const auto report = [&](double pass, int rowsDone) {
        return !progress || progress((pass + static_cast<double>(rowsDone) / layout.Rows) / passes);
    };
    const bool completed = RecordRows(
        layout, evaluators.Now, evaluators.NowRows, jobs,
        [&](int row, std::span<const TFieldResult> records) {
            const std::size_t first = static_cast<std::size_t>(row) * layout.Columns;
            for (std::size_t c = 0; c < records.size(); ++c) {
                const TFieldResult& record = records[c];
                if (record.Status != kStatusOk) {
                    ++grid.Failures;
                    if (change)
                        failed[first + c] = 1;
                    continue;
                }
                if (change)
                    components[first + c] = {Value(record.BX), Value(record.BY), Value(record.BZ)};
                else {
                    const MainElements main = MainElementsOf(record);
                    grid.Values[first + c] = ChartValue(element, main, nullptr);
                    if (declination)
                        grid.Horizontal[first + c] = main.H;
                }
            }
        },
        [&](int rowsDone) { return report(0, rowsDone); });
    if (!completed)
        return std::nullopt;
    if (!change)
        return grid;

    const bool secondCompleted = RecordRows(
        layout, evaluators.Later, evaluators.LaterRows, jobs,
        [&](int row, std::span<const TFieldResult> records) {
            const std::size_t first = static_cast<std::size_t>(row) * layout.Columns;
            for (std::size_t c = 0; c < records.size(); ++c) {
                const std::size_t i = first + c;
                if (failed[i])
                    continue;
                const TFieldResult& later = records[c];
                if (later.Status != kStatusOk) {
                    ++grid.Failures;
                    continue;
                }
                const auto& [x, y, z] = components[i];
                const MainElements now = ElementsOfComponents(NAN, x, y, z);
                const ElementRates rates = RatesOf(now, Value(later.BX), Value(later.BY),
                                                   Value(later.BZ), evaluators.YearsToLater);
                grid.Values[i] = ChartValue(element, now, &rates);
            }
        },
        [&](int rowsDone) { return report(1, rowsDone); });
    if (!secondCompleted)
        return std::nullopt;
    return grid;
}

} // namespace norvane::gis
