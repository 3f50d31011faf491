// batch_columns.cpp - the batch's header and result lines: the record's columns, the appended
// element columns, or one JSON object per line.
#include "batch_columns.h"

#include "batch_text.h"
#include "bearing_output.h"
#include "elements_output.h"
#include "model_output.h"

namespace norvane::calc {
namespace {

constexpr const char* kRecordHeader = "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz";

bool FullDegree(const BatchSettings& settings) {
    return settings.Model && settings.Model->Identity().Kind == model::Engine::FullDegree;
}

} // namespace

std::string BatchHeader(const BatchSettings& settings) {
    if (settings.Json)
        return {};
    std::string kept;
    if (settings.KeepColumns && settings.Columns)
        for (const std::string& name : settings.Columns->OtherNames)
            kept += name + ",";
    return kept + kRecordHeader + (settings.Elements ? kElementsHeader : "") +
           (settings.Elements && FullDegree(settings) ? kSigmaHeader : "") +
           (settings.Bearing ? kBearingHeader : "") + "\n";
}

void AppendPointLine(std::string& out, const model::PointResult& p, double latitude,
                     double longitude, const BatchSettings& settings,
                     const std::optional<PointProvenance>& provenance) {
    std::optional<Bearings> bearings;
    if (settings.Bearing)
        bearings = BearingsAt(*settings.Bearing, *p.Elements, latitude, longitude,
                              p.Sigma ? p.Sigma->D : std::nullopt);
    if (settings.Json) {
        JsonLine line(out);
        line.Open();
        std::string made; // where the settings were not opened by OpenedBatch
        if (settings.ModelJson.empty())
            made = ModelJsonText(settings.Model->Identity());
        const std::string& modelJson = settings.ModelJson.empty() ? made : settings.ModelJson;
        if (p.Record) {
            // The tables name their model under the same key, without sigmas: the library
            // publishes no error model.
            AddResultMembers(line, "0", &*p.Record, &*p.Elements);
            line.Raw("model", modelJson);
        } else {
            AddModelResultMembers(line, p, modelJson);
        }
        if (provenance)
            AddProvenanceMembers(line, *provenance);
        if (settings.Bearing)
            AddBearingMembers(line, bearings);
        line.Close();
        return;
    }
    if (p.Record)
        AppendCsvSuccess(out, *p.Record, settings.Precise);
    else
        AppendCsvValues(out, p.Values, settings.Precise);
    if (settings.Elements) {
        AppendElementsColumns(out, *p.Elements);
        if (!p.Record)
            AppendSigmaColumns(out, p.Sigma);
    }
    if (settings.Bearing)
        out += BearingColumns(bearings);
}

void AppendLineFailure(std::string& out, std::string_view status, const BatchSettings& settings) {
    if (settings.Json) {
        JsonLine(out).Open().String("status", status).Close();
        return;
    }
    AppendCsvFailure(out, status);
    if (settings.Elements)
        out += EmptyElementsColumns() + (FullDegree(settings) ? EmptySigmaColumns() : "");
    if (settings.Bearing)
        out += BearingColumns(std::nullopt);
}

} // namespace norvane::calc
