// full_model_mode.cpp - the runs with --coefficients: one point, the batch, the grid and the
// isogonic lines from an official coefficient file at its full degree.
#include "full_model_mode.h"

#include "bearing_output.h"
#include "date_arg.h"
#include "exit_status.h"
#include "field_elements.h"
#include "json_text.h"
#include "model_file_error.h"
#include "model_open.h"
#include "output.h"
#include "stated_heights.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace norvane::calc {

FullPoint EvaluateFullPoint(const fullmodel::FieldEvaluator& evaluator, double latitude,
                            double longitude, double heightMetres, double year) {
    const fullmodel::GeodeticPoint point{latitude, longitude, heightMetres, year};
    const fullmodel::FieldVectors v = evaluator.At(point);
    FullPoint p;
    p.Result.Elements =
        fullmodel::ElementsOf(v, latitude, longitude, evaluator.IsExtrapolated(year));
    if (fullmodel::IsOutsideStatedHeights(evaluator.Model(), heightMetres))
        p.Result.Elements.Warnings.emplace_back(kWarningOutsideHeights);
    if (evaluator.Model().Uncertainty)
        p.Result.Sigma = fullmodel::SigmasAt(*evaluator.Model().Uncertainty, p.Result.Elements.H);
    p.Spherical = fullmodel::SphericalComponents(v, latitude, heightMetres);
    return p;
}

int RunFullPoint(const Request& r, const fullmodel::FieldEvaluator& evaluator) {
    const std::string dateText = r.DateGiven.empty() ? r.DateText : r.DateGiven;
    const auto year = FullModelYear(dateText, r.Settings, CurrentYear());
    if (!year)
        return UsageError("--date '" + dateText + "' is not a date");
    const double latitude = static_cast<double>(r.Latitude);
    const double longitude = static_cast<double>(r.Longitude);
    HeightConverter heights(r.HeightRef, r.ElevUnit);
    const double metres = heights.Metres(latitude, longitude, static_cast<double>(r.Elevation));
    const FullPoint p = EvaluateFullPoint(evaluator, latitude, longitude, metres, *year);
    if (!HasFiniteValues(p))
        return Failed("the field cannot be evaluated at this point: its values lie beyond the "
                      "range of numbers (status 9)");
    const char separator = r.Settings.DecimalSeparator;
    const FieldElements& e = p.Result.Elements;
    const std::optional<double> sigmaD = p.Result.Sigma ? p.Result.Sigma->D : std::nullopt;
    const std::string bearing =
        r.Bearing ? BearingListing(*r.Bearing, e, latitude, longitude, sigmaD, separator) : "";
    if (r.Json) {
        nlohmann::ordered_json j = FullResultJson(p, evaluator.Model());
        if (r.Bearing)
            AddBearingJson(j, BearingsAt(*r.Bearing, e, latitude, longitude, sigmaD));
        std::puts(JsonText(j, 2).c_str());
    } else if (r.Elements)
        std::fputs((FullElementsText(p, evaluator.Model(), separator) + bearing).c_str(), stdout);
    else {
        std::fputs((FullPointText(p, r.Precise, separator) + bearing).c_str(), stdout);
        if (r.Bearing)
            ReportWeakFieldBearing(e);
        // The elements and JSON list their warnings; the plain values tell of extrapolation and
        // of a height outside the model's here.
        const auto& warnings = p.Result.Elements.Warnings;
        const auto holds = [&](const char* w) {
            return std::find(warnings.begin(), warnings.end(), w) != warnings.end();
        };
        if (holds(kWarningExtrapolated))
            ReportExtrapolated(dateText, evaluator.Model());
        if (holds(kWarningOutsideHeights)) {
            // Above sea level the height the model takes is the ellipsoid's, to the metre.
            const bool sea = r.HeightRef == HeightReference::MeanSeaLevel;
            ReportOutsideHeights(PreciseText((sea ? std::round(metres) : metres) / 1000) + " km" +
                                     (sea ? " above the ellipsoid" : ""),
                                 evaluator.Model());
        }
    }
    return kExitOk;
}

int RunFullModel(const Request& r) {
    try {
        const auto model = fullmodel::OpenFieldModel(CoefficientsPath(*r.Coefficients));
        if (r.Uncertainty && !model->Uncertainty)
            return UsageError("--uncertainty: " + model->Name + " (" + model->FileName +
                              ") publishes no error model");
        const fullmodel::FieldEvaluator evaluator(model);
        switch (r.Which) {
        case Mode::Point:
            return RunFullPoint(r, evaluator);
        case Mode::Batch:
            return RunFullBatch(r, evaluator);
        case Mode::Grid:
            return RunFullGrid(r, evaluator);
        case Mode::Isogonic:
            return RunFullIsogonic(r, evaluator);
        default: // the chart modes open the file themselves
            break;
        }
        return kExitUsage;
    } catch (const fullmodel::ModelFileError& e) {
        return Failed(std::string("coefficient file ") + e.what());
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

} // namespace norvane::calc
