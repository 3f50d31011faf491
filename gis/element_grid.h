// element_grid.h - one chart element's value at every node of a grid, from the records of a
// node evaluator (and of a second one a year on, for the annual changes).
#pragma once

#include "chart_element.h"
#include "grid_rows.h"

#include <functional>
#include <optional>
#include <vector>

namespace norvane::gis {

// The values row by row from the north row, west to east; NaN where a node failed or the value
// is undefined there. Failures counts the nodes whose record (either one) did not hold '0'.
struct ElementGrid {
    std::vector<double> Values;
    long long Failures = 0;
    // For D only, H at every node in the same order (NaN where a node failed), which D's lines
    // are fitted with (FitElementLines); empty for the other elements.
    std::vector<double> Horizontal;
};

// Where the computation is, from 0 to 1; returning false stops it.
using GridProgress = std::function<bool(double done)>;

// Row evaluators for a grid's layout (the library's row engine, whose records are the model
// call's with what a row and a column share worked out once).
using RowSource = std::function<RowEvaluatorFactory(const GridLayout& layout)>;

// The two evaluators of an element: at the date, and for the annual changes also YearsToLater
// years on (then Later must be set). Where NowRows (LaterRows) is set, the pass takes its records
// a row at a time from it instead of node by node from Now (Later): the same records.
struct ElementEvaluators {
    EvaluatorFactory Now;
    EvaluatorFactory Later;
    double YearsToLater = 1;
    RowSource NowRows = {};
    RowSource LaterRows = {};
};

// Computes the element at every node of layout on jobs threads: one pass at the date, and for
// an annual change a second pass a year on, the rates derived as RatesOf derives them. Holds the
// node values and, during the second pass, the three components of each node. Nothing when
// progress stopped the computation.
std::optional<ElementGrid> ComputeElementGrid(const GridLayout& layout, ChartElement element,
                                              const ElementEvaluators& evaluators, int jobs,
                                              const GridProgress& progress = {});

} // namespace norvane::gis
