// point_mode.cpp - the run for one point, on any model: its values, elements or JSON.
#include "point_mode.h"

#include "bearing_output.h"
#include "date_arg.h"
#include "elements_output.h"
#include "elements_text.h"
#include "exit_status.h"
#include "json_text.h"
#include "model_file_error.h"
#include "model_output.h"
#include "output.h"
#include "zelkor_status.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace norvane::calc {
namespace {

// The failure report, also as JSON on standard output with json.
int PointFailure(char status, const Request& r) {
    if (r.Json)
        std::puts(JsonText(ResultJson(std::string(1, status), nullptr, nullptr)).c_str());
    return LibraryFailure(status, r.Model.Path, r.DateText);
}

bool Holds(const std::vector<std::string>& warnings, const char* warning) {
    return std::find(warnings.begin(), warnings.end(), warning) != warnings.end();
}

// The plain values tell on standard error of a date outside the model's years and of a height
// outside those it is stated for; the elements and JSON list them.
void ReportPointWarnings(const Request& r, const model::MagneticModel& m, long double km) {
    const std::vector<std::string> warnings = m.Warnings(r.Date, km);
    const model::ModelIdentity& id = m.Identity();
    if (Holds(warnings, kWarningExtrapolated))
        ReportExtrapolated(
            id.Kind == model::Engine::Tables || r.DateGiven.empty() ? r.DateText : r.DateGiven, id);
    if (Holds(warnings, kWarningOutsideHeights)) {
        const bool sea = r.HeightRef == HeightReference::MeanSeaLevel;
        const bool given = !sea && r.ElevUnit == ElevationUnit::Kilometres;
        // Above sea level the height the model takes is the ellipsoid's, to the metre.
        const long double shown = given ? r.Elevation : sea ? std::round(km * 1000) / 1000 : km;
        ReportOutsideHeights(PreciseText(shown) + " km" + (sea ? " above the ellipsoid" : ""), id,
                             m.StatedHeights());
    }
}

} // namespace

int RunPoint(const Request& r, const HeightInputs& heights) {
    std::shared_ptr<const model::MagneticModel> m;
    std::unique_ptr<HeightInput> height;
    try {
        m = model::OpenModel(r.Model, r.Settings, CurrentYear());
        height = heights();
    } catch (const fullmodel::ModelFileError& e) {
        return Failed(std::string("coefficient file ") + e.what());
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
    const model::ModelIdentity& id = m->Identity();
    if (r.Verbose) {
        ReportProvenance(id, EvaluatedDate(r.Date, r.DateGiven, id.Kind, r.Settings), r.Elevation,
                         r.ElevUnit, r.HeightRef == HeightReference::MeanSeaLevel);
    }
    const bool tables = id.Kind == model::Engine::Tables;
    const long double km =
        height->Km(static_cast<double>(r.Latitude), static_cast<double>(r.Longitude), r.Elevation);
    const bool elements = r.Elements || r.Json || r.Bearing;
    // A worker that tests the tables' file at its calls, as ZELKORC does.
    const model::PointResult p =
        m->NewWorker(true)->Point({r.Latitude, r.Longitude, km, r.Date},
                                  elements ? model::Detail::Elements : model::Detail::Record);
    if (p.Status == model::kStatusInput)
        return UsageError("--elev '" + r.ElevationText + "' is out of range");
    if (!tables && p.Status == kStatusBadDate)
        return UsageError("--date '" + (r.DateGiven.empty() ? r.DateText : r.DateGiven) +
                          "' is not a date");
    if (!tables && p.Status == kStatusIncomplete)
        return Failed("the field cannot be evaluated at this point: its values lie beyond the "
                      "range of numbers (status 9)");
    if (p.Status != kStatusOk)
        return PointFailure(p.Status, r);
    const char separator = r.Settings.DecimalSeparator;
    const double latitude = static_cast<double>(r.Latitude);
    const double longitude = static_cast<double>(r.Longitude);
    const std::optional<double> sigmaD = p.Sigma ? p.Sigma->D : std::nullopt;
    const std::string bearing =
        r.Bearing ? BearingListing(*r.Bearing, *p.Elements, latitude, longitude, sigmaD, separator)
                  : "";
    if (r.Json) {
        nlohmann::ordered_json j =
            tables ? ResultJson("0", &*p.Record, &*p.Elements) : ModelResultJson(p, id);
        if (tables)
            j["model"] = ModelJson(id); // under the full degree's key, without its sigmas
        std::string provenance;
        JsonLine line(provenance);
        line.Open();
        AddProvenanceMembers(line, {EvaluatedDate(r.Date, r.DateGiven, id.Kind, r.Settings),
                                    static_cast<double>(r.Elevation), r.ElevUnit,
                                    r.HeightRef == HeightReference::MeanSeaLevel});
        line.Close();
        const nlohmann::ordered_json members = nlohmann::ordered_json::parse(provenance);
        for (auto it = members.begin(); it != members.end(); ++it)
            j[it.key()] = it.value();
        if (r.Bearing)
            AddBearingJson(j, BearingsAt(*r.Bearing, *p.Elements, latitude, longitude, sigmaD));
        std::puts(JsonText(j, 2).c_str());
    } else if (r.Elements) {
        std::fputs(((tables ? LinesText(ElementsLines(*p.Elements, separator))
                            : ModelElementsText(p, id, separator)) +
                    bearing)
                       .c_str(),
                   stdout);
    } else {
        std::fputs(((tables ? PointText(*p.Record, r.Precise, separator)
                            : ValuesText(p.Values, r.Precise, separator)) +
                    bearing)
                       .c_str(),
                   stdout);
        if (r.Bearing)
            ReportWeakFieldBearing(*p.Elements);
        ReportPointWarnings(r, *m, km);
    }
    return kExitOk;
}

} // namespace norvane::calc
