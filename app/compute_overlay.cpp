// compute_overlay.cpp - the map's lines over its grid, computed from the model without Qt.
#include "compute_overlay.h"

#include "call_args.h"
#include "declination_fit.h"
#include "field_elements.h"
#include "model_call.h"
#include "model_call_state.h"
#include "model_rows.h"
#include "overlay_probe.h"
#include "real48.h"
#include "result_text.h"
#include "shared_model_tables.h"
#include "zelkor_status.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>

namespace norvane {
namespace {

// Every record of the grid at the date: by the library's row engine when the request asks for
// it, otherwise node by node from nodes (the request's Engine at the date); false when stopped.
bool ComputeRecords(const gis::GridLayout& layout, const OverlayRequest& request,
                    const std::string& dateText, const gis::EvaluatorFactory& nodes,
                    const std::shared_ptr<SharedModelTables>& tables,
                    std::vector<TFieldResult>& records, const gis::RowProgress& progress) {
    records.resize(static_cast<std::size_t>(layout.Nodes()));
    const int jobs = std::max(1, request.Jobs);
    if (request.ByLibraryRows) {
        // Each row's records go straight to their place from the thread that computed them.
        return gis::ComputePreparedRows<char>(
            layout, LibraryRows(request.Input, dateText, layout, tables), jobs,
            [&](int row, std::span<const TFieldResult> rowRecords, char&) {
                std::copy(rowRecords.begin(), rowRecords.end(),
                          records.begin() + static_cast<std::ptrdiff_t>(row) * layout.Columns);
            },
            [](int, char&) {}, progress);
    }
    return gis::ComputeRows(
        layout, nodes, jobs,
        [&](int row, std::span<const TFieldResult> rowRecords) {
            std::copy(rowRecords.begin(), rowRecords.end(),
                      records.begin() + static_cast<std::ptrdiff_t>(row) * layout.Columns);
        },
        progress);
}

// Why no node could be computed: the model file is not there, or the library's message for the
// first node's status.
std::string NoLinesReason(const OverlayLayers& layers) {
    if (layers.Records.empty())
        return {};
    for (const TFieldResult& r : layers.Records)
        if (r.Status == kStatusOk)
            return {};
    const std::filesystem::path model(layers.Input.ModelPath);
    std::error_code error;
    if (layers.Records.front().Status == kStatusNoModelFile &&
        !std::filesystem::is_regular_file(model, error))
        return "model file " + model.filename().string() + " not found";
    const char* message = StatusMessage(layers.Records.front().Status);
    return message ? message : "no node could be computed";
}

// The lines of equal declination through the records, each vertex then held to the field as
// engine gives it (gis::FitDeclinationLines: on its level where H >= 2000 nT, the weaker
// field's pieces marked Blackout), as norvane-calc's --isogonic draws them. The lines are held to
// the field each on its own, so jobs threads take them in turn, each with an evaluator of its
// own, and their pieces are put together in the lines' order: the same lines as on one thread.
void ContourDeclination(OverlayLayers& layers, const gis::EvaluatorFactory& engine, int jobs) {
    std::vector<double> declination(layers.Records.size());
    std::vector<double> horizontal(layers.Records.size(), NAN);
    layers.Weak.assign(layers.Records.size(), false);
    for (std::size_t i = 0; i < layers.Records.size(); ++i) {
        const TFieldResult& r = layers.Records[i];
        if (r.Status != kStatusOk) {
            declination[i] = NAN;
            continue;
        }
        const MainElements m = MainElementsOf(r);
        declination[i] = m.D;
        horizontal[i] = m.H;
        layers.Weak[i] = m.H < kUnreliableBelowNanotesla;
    }
    const std::vector<gis::ContourLine> lines = gis::ContourDeclination(
        layers.Layout, declination, gis::DeclinationLevels(kIsogonicInterval));
    const std::size_t threads =
        std::max<std::size_t>(1, std::min(static_cast<std::size_t>(jobs), lines.size()));
    // The evaluators are made here, as gis::ComputeRows makes them, each then used by one thread.
    std::vector<gis::NodeEvaluator> evaluators;
    for (std::size_t t = 0; t < threads; ++t)
        evaluators.push_back(engine());
    std::vector<std::vector<gis::ContourLine>> fitted(lines.size());
    std::atomic<std::size_t> next{0};
    const auto fit = [&](std::size_t thread) {
        TOverlayProbe probe(layers.Layout, declination, horizontal, std::move(evaluators[thread]));
        const gis::FieldProbe field = [&probe](double latitude, double longitude) {
            return probe(latitude, longitude);
        };
        for (std::size_t i = next++; i < lines.size(); i = next++)
            fitted[i] =
                gis::FitDeclinationLines(layers.Layout, {lines[i]}, field, declination, horizontal);
    };
    std::vector<std::exception_ptr> failures(threads);
    {
        std::vector<std::jthread> helpers;
        try {
            for (std::size_t t = 1; t < threads; ++t)
                helpers.emplace_back([&, t] {
                    try {
                        fit(t);
                    } catch (...) {
                        failures[t] = std::current_exception();
                        next = lines.size(); // the others stop after their line
                    }
                });
        } catch (const std::system_error&) {
            // No more threads to be had: those started and this one take every line.
        }
        try {
            fit(0);
        } catch (...) {
            failures[0] = std::current_exception();
            next = lines.size();
        }
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    layers.Isogonic.clear();
    for (std::vector<gis::ContourLine>& pieces : fitted)
        std::move(pieces.begin(), pieces.end(), std::back_inserter(layers.Isogonic));
}

// The annual change of D in minutes of arc a year from the records a year apart, NaN where a
// record failed or H is below kCautionBelowNanotesla, and its lines at the whole multiples of the
// interval.
void ContourAnnualChange(OverlayLayers& layers, const std::vector<TFieldResult>& later,
                         double years) {
    std::vector<double> change(layers.Records.size(), NAN);
    double low = 0, high = 0;
    for (int row = 0; row < layers.Layout.Rows; ++row) {
        for (int column = 0; column < layers.Layout.Columns; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * layers.Layout.Columns + column;
            if (layers.Records[i].Status != kStatusOk || later[i].Status != kStatusOk ||
                MainElementsOf(layers.Records[i]).H < kCautionBelowNanotesla)
                continue;
            const FieldElements e =
                ComputeElements({layers.Records[i], later[i], years, layers.Layout.Latitude(row),
                                 gis::WrappedLongitude(layers.Layout.Longitude(column)), false});
            if (!e.DDot)
                continue;
            change[i] = *e.DDot * 60;
            low = std::min(low, change[i]);
            high = std::max(high, change[i]);
        }
    }
    std::vector<double> levels;
    for (double level = std::ceil(low / kAnnualChangeInterval) * kAnnualChangeInterval;
         level <= high; level += kAnnualChangeInterval)
        levels.push_back(level);
    layers.AnnualChange = gis::ContourField(layers.Layout, change, levels);
    layers.HasAnnualChange = true;
}

} // namespace

gis::EvaluatorFactory LibraryStateEvaluators(const OverlayInput& input, const std::string& dateText,
                                             std::shared_ptr<SharedModelTables> tables) {
    const TDateArg date = CutDateArg(dateText);
    const TModelArg model = CutModelArg(input.ModelPath);
    const Real48 elevation = input.Elevation;
    return [=]() -> gis::NodeEvaluator {
        auto state = std::make_shared<ModelCallState>();
        state->Existence = ExistenceTest::OncePerBlock;
        state->Shared = tables;
        return [=](Real48 latitude, Real48 longitude) {
            TFieldResult r;
            RunModelCall(*state, r, date, latitude, longitude, elevation, model);
            return r;
        };
    };
}

gis::RowEvaluatorFactory LibraryRows(const OverlayInput& input, const std::string& dateText,
                                     const gis::GridLayout& layout,
                                     std::shared_ptr<SharedModelTables> tables) {
    // Cut to fit, as the windows pass their texts and as LibraryEvaluators does.
    const TDateArg date = CutDateArg(dateText);
    const TModelArg model = CutModelArg(input.ModelPath);
    const Real48 elevation = input.Elevation;
    std::vector<Real48> longitudes;
    for (int column = 0; column < layout.Columns; ++column)
        longitudes.push_back(Store(gis::WrappedLongitude(layout.Longitude(column))));
    const auto columns = std::make_shared<const ModelColumns>(longitudes);
    return [=]() -> gis::RowEvaluator {
        auto state = std::make_shared<ModelCallState>();
        state->Shared = tables;
        return [=](int row, std::span<TFieldResult> records) {
            RunModelRow(*state, *columns, date, Store(layout.Latitude(row)), elevation, model,
                        records);
        };
    };
}

std::shared_ptr<OverlayLayers> ComputeOverlay(const OverlayRequest& request,
                                              const std::atomic<bool>& cancel,
                                              const OverlayProgress& progress) {
    const bool reuse = request.Base && request.Base->Input == request.Input;
    const bool later = request.AnnualChange && request.Later;
    const gis::GridLayout layout = MapGridLayout();
    // Each pass over the grid is one share of the progress.
    const int passes = (reuse ? 0 : 1) + (later ? 1 : 0);
    int pass = 0;
    const auto rowDone = [&](int rowsDone) {
        if (progress)
            progress((pass * layout.Rows + rowsDone) * 100 / std::max(1, passes * layout.Rows));
        return !cancel.load();
    };

    auto layers = std::make_shared<OverlayLayers>();
    if (reuse)
        *layers = *request.Base;
    // One reading of the model file for every state of the computation, and for the annual
    // change later computed over the same records.
    if (!layers->Tables)
        layers->Tables = std::make_shared<SharedModelTables>();
    if (!reuse) {
        layers->Input = request.Input;
        layers->Layout = layout;
        if (!request.ByLibraryRows)
            layers->Engine = request.Engine;
        const gis::EvaluatorFactory engine =
            request.ByLibraryRows
                ? LibraryStateEvaluators(request.Input, request.Input.DateText, layers->Tables)
                : request.Engine(request.Input, request.Input.DateText);
        if (!ComputeRecords(layout, request, request.Input.DateText, engine, layers->Tables,
                            layers->Records, rowDone))
            return nullptr;
        layers->Problem = NoLinesReason(*layers);
        try {
            ContourDeclination(*layers, engine, std::max(1, request.Jobs));
        } catch (const std::exception& e) {
            layers->Problem = std::string("the lines could not be traced: ") + e.what();
        }
        ++pass;
    }
    if (cancel)
        return nullptr;
    if (later && !layers->HasAnnualChange) {
        std::vector<TFieldResult> laterRecords;
        const gis::EvaluatorFactory nodes =
            request.ByLibraryRows ? gis::EvaluatorFactory{}
            : layers->Engine      ? layers->Engine(request.Input, request.Later->Text)
                                  : request.Engine(request.Input, request.Later->Text);
        if (!ComputeRecords(layout, request, request.Later->Text, nodes, layers->Tables,
                            laterRecords, rowDone))
            return nullptr;
        try {
            ContourAnnualChange(*layers, laterRecords, request.Later->Years);
        } catch (const std::exception& e) {
            layers->HasAnnualChange = true;
            layers->Problem = std::string("the lines could not be traced: ") + e.what();
        }
    } else if (request.AnnualChange) {
        layers->HasAnnualChange = true; // the date does not read: no lines
    }
    return layers;
}

} // namespace norvane
