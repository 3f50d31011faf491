// point_mode.cpp - the run for one point: its record as captioned values, elements or JSON.
#include "point_mode.h"

#include "bearing_output.h"
#include "date_arg.h"
#include "elements_output.h"
#include "elements_text.h"
#include "exit_status.h"
#include "field_call.h"
#include "json_text.h"
#include "output.h"
#include "point_elements.h"
#include "run_warnings.h"

#include <cstdio>

namespace norvane::calc {
namespace {

// The failure report, also as JSON on standard output with json.
int PointFailure(char status, const Request& r) {
    if (r.Json)
        std::puts(JsonText(ResultJson(std::string(1, status), nullptr, nullptr)).c_str());
    return LibraryFailure(status, r.ModelPath, r.DateText);
}

} // namespace

int RunPoint(const Request& r) {
    const auto args = FittedCallArgs(r.DateText, r.Latitude, r.Longitude, r.Elevation, r.ModelPath);
    if (!args)
        return UsageError("--elev '" + r.ElevationText + "' is out of range");
    const TFieldResult result = CallField(*args);
    const char separator = r.Settings.DecimalSeparator;
    const double latitude = static_cast<double>(r.Latitude);
    const double longitude = static_cast<double>(r.Longitude);
    if (!r.Elements && !r.Json) {
        if (result.Status != '0')
            return PointFailure(result.Status, r);
        std::string text = PointText(result, r.Precise, separator);
        if (r.Bearing) { // the bearing's angles are those of the elements
            const ElementsOutcome outcome = PointElements(result, *args, r.Settings, CurrentYear());
            if (!outcome.Elements)
                return PointFailure(outcome.Status, r);
            text += BearingListing(*r.Bearing, *outcome.Elements, latitude, longitude, std::nullopt,
                                   separator);
            std::fputs(text.c_str(), stdout);
            ReportWeakFieldBearing(*outcome.Elements);
        } else {
            std::fputs(text.c_str(), stdout);
        }
        // The elements and JSON list their warnings; the plain values tell of them here.
        ReportWarnings(RunWarnings(r), r);
        return kExitOk;
    }
    const ElementsOutcome outcome = PointElements(result, *args, r.Settings, CurrentYear());
    if (!outcome.Elements)
        return PointFailure(outcome.Status, r);
    const FieldElements& e = *outcome.Elements;
    if (r.Json) {
        nlohmann::ordered_json j = ResultJson("0", &result, &e);
        if (r.Bearing)
            AddBearingJson(j, BearingsAt(*r.Bearing, e, latitude, longitude, std::nullopt));
        std::puts(JsonText(j, 2).c_str());
    } else {
        std::string text = LinesText(ElementsLines(e, separator));
        if (r.Bearing)
            text += BearingListing(*r.Bearing, e, latitude, longitude, std::nullopt, separator);
        std::fputs(text.c_str(), stdout);
    }
    return kExitOk;
}

} // namespace norvane::calc
