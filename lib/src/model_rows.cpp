// model_rows.cpp - the model call over a grid's rows: RunModelCall's records, a row at a time.
#include "model_rows.h"

#include "components.h"
#include "model_call_steps.h"
#include "synthesis.h"
#include "zelkor_status.h"

#include <algorithm>
#include <cstring>

namespace norvane {

ModelColumns::ModelColumns(std::span<const Real48> longitudes)
    : Count(longitudes.size()), TermsOf(std::make_unique<TLongitudeTerms[]>(longitudes.size())) {
    for (std::size_t i = 0; i < Count; ++i)
        LongitudeTerms(longitudes[i], TermsOf[i]);
}

const TLongitudeTerms& ModelColumns::Terms(std::size_t column) const noexcept {
    return TermsOf[column];
}

ModelColumns::~ModelColumns() = default;
ModelColumns::ModelColumns(ModelColumns&&) noexcept = default;
ModelColumns& ModelColumns::operator=(ModelColumns&&) noexcept = default;

void RunModelRow(ModelCallState& state, const ModelColumns& columns, const TDateArg& dateText,
                 Real48 latitude, Real48 elevation, const TModelArg& modelPath,
                 std::span<TFieldResult> records) noexcept {
    if (records.empty())
        return;
    TDateArg date;
    TModelArg model;
    std::memcpy(&date, &dateText, sizeof date);
    std::memcpy(&model, &modelPath, sizeof model);
    NewExistenceBlock(state);
    const TTimedCoefficients* timed = nullptr;
    const char status = PrepareModelCall(state, date, model, ExistenceTest::OncePerBlock, timed);
    TLatitudeTerms row;
    if (status != kStatusOk || !LatitudeTerms(latitude, elevation, row)) {
        // Each call would write '9' and then its status; a row whose geometry degenerates keeps
        // the '9'.
        for (std::size_t i = 0; i < std::min(records.size(), columns.Size()); ++i)
            records[i].Status = status == kStatusOk ? char{kStatusIncomplete} : status;
        return;
    }
    const TRotation rotation = RotationAt(row.Position);
    const std::size_t count = std::min(records.size(), columns.Size());
    for (std::size_t i = 0; i < count; ++i) {
        TFieldResult& record = records[i];
        record.Status = kStatusIncomplete;
        TFieldTotals totals;
        if (!SumField(row, columns.Terms(i), *timed, record, totals) ||
            !ComputeComponents(rotation, totals, record))
            continue;
        record.Status = kStatusOk;
    }
}

} // namespace norvane
