// batch_columns.cpp - the batch's header and result lines: the record's columns, the appended
// element columns, or one JSON object per line.
#include "batch_columns.h"

#include "elements_output.h"
#include "output.h"
#include "point_elements.h"

namespace norvane::calc {
namespace {

constexpr const char* kRecordHeader = "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz";

ElementsOutcome Elements(const TFieldResult& record, const CallArgs& args,
                         const BatchSettings& settings, ModelCallState* state) {
    RegionalSettings regional;
    regional.ShortDateFormat = settings.ShortDateFormat;
    regional.DateSeparator = settings.DateSeparator;
    return PointElements(record, args, regional, settings.CurrentYear, state);
}

} // namespace

std::string BatchHeader(const BatchSettings& settings) {
    if (settings.Json)
        return {};
    return std::string(kRecordHeader) + (settings.Elements ? kElementsHeader : "") + "\n";
}

std::string LineFailure(const std::string& status, const BatchSettings& settings) {
    if (settings.Json)
        return ResultJson(status, nullptr, nullptr).dump();
    return CsvFailure(status) + (settings.Elements ? EmptyElementsColumns() : "");
}

std::string LineSuccess(const TFieldResult& record, const CallArgs& args,
                        const BatchSettings& settings, bool& failed, ModelCallState* state) {
    failed = false;
    if (!settings.Elements && !settings.Json)
        return CsvSuccess(record, settings.Precise);
    const ElementsOutcome outcome = Elements(record, args, settings, state);
    if (!outcome.Elements) {
        failed = true;
        return LineFailure(std::string(1, outcome.Status), settings);
    }
    if (settings.Json)
        return ResultJson("0", &record, &*outcome.Elements).dump();
    return CsvSuccess(record, settings.Precise) + ElementsColumns(*outcome.Elements);
}

} // namespace norvane::calc
