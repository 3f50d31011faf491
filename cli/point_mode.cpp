// point_mode.cpp - the run for one point: its record as captioned values, elements or JSON.
#include "point_mode.h"

#include "date_arg.h"
#include "elements_output.h"
#include "elements_text.h"
#include "exit_status.h"
#include "field_call.h"
#include "output.h"
#include "point_elements.h"
#include "run_warnings.h"

#include <cstdio>

namespace norvane::calc {
namespace {

// The failure report, also as JSON on standard output with json.
int PointFailure(char status, const Request& r) {
    if (r.Json)
        std::puts(ResultJson(std::string(1, status), nullptr, nullptr).dump().c_str());
    return LibraryFailure(status, r.ModelPath, r.DateText);
}

} // namespace

int RunPoint(const Request& r) {
    const auto args = FittedCallArgs(r.DateText, r.Latitude, r.Longitude, r.Elevation, r.ModelPath);
    if (!args)
        return UsageError("--elev '" + r.ElevationText + "' is out of range");
    const TFieldResult result = CallField(*args);
    if (!r.Elements && !r.Json) {
        if (result.Status != '0')
            return PointFailure(result.Status, r);
        std::fputs(PointText(result, r.Precise, r.Settings.DecimalSeparator).c_str(), stdout);
        // The elements and JSON list their warnings; the plain values tell of them here.
        ReportWarnings(RunWarnings(r), r);
        return kExitOk;
    }
    const ElementsOutcome outcome = PointElements(result, *args, r.Settings, CurrentYear());
    if (!outcome.Elements)
        return PointFailure(outcome.Status, r);
    if (r.Json)
        std::puts(ResultJson("0", &result, &*outcome.Elements).dump(2).c_str());
    else
        std::fputs(LinesText(ElementsLines(*outcome.Elements, r.Settings.DecimalSeparator)).c_str(),
                   stdout);
    return kExitOk;
}

} // namespace norvane::calc
