// batch.cpp - the --batch run: CSV points from a stream, one CSV result line each, streaming.
#include "batch.h"

#include "batch_columns.h"
#include "batch_input.h"
#include "field_call.h"
#include "model_ranges.h"
#include "number_text.h"
#include "output.h"
#include "position_text.h"
#include "run_model_tables.h"
#include "text_compare.h"
#include "text_trim.h"

#include <memory>

namespace norvane::calc {
namespace {

constexpr const char* kHeaderIn = "date,lat,lon,elev";

// Writes a result line and its line end; nothing for an empty text. False when the write failed.
bool WriteLine(std::string& text, std::FILE* out) {
    if (text.empty())
        return true;
    text += '\n';
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

} // namespace

void BatchLine(std::string_view line, const BatchSettings& settings, bool& failed,
               ModelCallState* state, std::string& out) {
    failed = true;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (EqualNoCase(TrimSpacesAndTabs(line), kHeaderIn)) {
        failed = false;
        return;
    }
    std::string_view fields[4];
    std::size_t count = 0;
    std::size_t start = 0;
    while (count < 5) {
        const std::size_t comma = line.find(',', start);
        if (count < 4)
            fields[count] = line.substr(start, comma - start);
        ++count;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (count != 4 || line.find('\0') != std::string_view::npos)
        return AppendLineFailure(out, "input", settings);
    // A year below 100 in an ISO date or a decimal year, or a height the geometry cannot take,
    // does not read.
    const auto date =
        ToRegionalDate(TrimSpacesAndTabs(fields[0]), settings.Order, settings.DateSeparator);
    const auto lat = ReadPosition(fields[1], Axis::Latitude);
    const auto lon = ReadPosition(fields[2], Axis::Longitude);
    const auto elev = ReadPointDecimal(fields[3]);
    if (!date || date->empty() || date->size() > 10 || !lat || !lon || !elev ||
        !(*elev > kLowestElevation && *elev <= kHighestElevation))
        return AppendLineFailure(out, "input", settings);
    const auto args = FittedCallArgs(*date, *lat, *lon, *elev, settings.ModelPath);
    if (!args)
        return AppendLineFailure(out, "input", settings);
    const TFieldResult result = CallField(*args, state);
    if (result.Status != '0')
        return AppendLineFailure(out, std::string_view(&result.Status, 1), settings);
    AppendLineSuccess(out, result, *args, settings, failed, state);
}

void AnswerBatchLine(std::string_view line, const BatchSettings& settings, bool& failed,
                     ModelCallState* state, std::string& out) {
    failed = true;
    if (!settings.Columns || settings.Columns->Plain()) {
        if (line.size() > kMaxBatchLine)
            return AppendLineFailure(out, "input", settings);
        return BatchLine(line, settings, failed, state, out);
    }
    // A header's columns: the line in the batch's order, the other columns kept around it.
    if (!AnswerInColumns(
            line, *settings.Columns, settings.KeepColumns, settings.Json,
            [&](std::optional<std::string_view> canonical, std::string& text) {
                if (canonical)
                    BatchLine(*canonical, settings, failed, state, text);
                else
                    AppendLineFailure(text, "input", settings);
            },
            out))
        failed = false;
}

long long RunBatch(std::FILE* in, std::FILE* out, const BatchSettings& settings) {
    BatchInput input(in);
    return RunBatch(input, out, settings);
}

long long RunBatch(BatchInput& input, std::FILE* out, const BatchSettings& settings) {
    long long failures = 0;
    if (std::fputs(BatchHeader(settings).c_str(), out) == EOF)
        return failures;
    // The calls run on a state of the run's own, which tests the model file's existence once
    // per block of lines; a run that flushes each line (interactive use, where lines may come far
    // apart) calls ZELKORC, which tests it on every call.
    std::unique_ptr<ModelCallState> state;
    if (!settings.FlushEachLine) {
        state = std::make_unique<ModelCallState>();
        state->Existence = ExistenceTest::OncePerBlock;
        state->Shared = RunModelTables();
    }
    // One buffer for the input line and one for its answer, kept from line to line.
    std::string line;
    std::string text;
    for (long long lineNumber = 0; input.Next(line); ++lineNumber) {
        if (state && lineNumber % kExistenceBlockLines == 0)
            NewExistenceBlock(*state);
        bool failed = true;
        text.clear();
        AnswerBatchLine(line, settings, failed, state.get(), text);
        if (failed)
            ++failures;
        if (!WriteLine(text, out) || (settings.FlushEachLine && std::fflush(out) != 0))
            return failures;
    }
    std::fflush(out);
    return failures;
}

} // namespace norvane::calc
