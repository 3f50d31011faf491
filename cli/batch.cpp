// batch.cpp - the --batch run: CSV points from a stream, one CSV result line each, streaming.
#include "batch.h"

#include "batch_columns.h"
#include "batch_input.h"
#include "field_call.h"
#include "model_ranges.h"
#include "number_text.h"
#include "output.h"
#include "position_text.h"
#include "text_compare.h"
#include "text_trim.h"

#include <memory>

namespace norvane::calc {
namespace {

constexpr const char* kHeaderIn = "date,lat,lon,elev";

// Writes a result line and its line end; nothing for an empty text. False when the write failed.
bool WriteLine(const std::string& text, std::FILE* out) {
    return text.empty() || (std::fputs(text.c_str(), out) != EOF && std::fputc('\n', out) != EOF);
}

} // namespace

std::string BatchLine(std::string_view line, const BatchSettings& settings, bool& failed,
                      ModelCallState* state) {
    failed = true;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (EqualNoCase(TrimSpacesAndTabs(line), kHeaderIn)) {
        failed = false;
        return {};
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
        return LineFailure("input", settings);
    // A year below 100 in an ISO date or a decimal year, or a height the geometry cannot take,
    // does not read.
    const auto date =
        ToRegionalDate(TrimSpacesAndTabs(fields[0]), settings.Order, settings.DateSeparator);
    const auto lat = ReadPosition(fields[1], Axis::Latitude);
    const auto lon = ReadPosition(fields[2], Axis::Longitude);
    const auto elev = ReadPointDecimal(fields[3]);
    if (!date || date->empty() || date->size() > 10 || !lat || !lon || !elev ||
        !(*elev > kLowestElevation && *elev <= kHighestElevation))
        return LineFailure("input", settings);
    const auto args = FittedCallArgs(*date, *lat, *lon, *elev, settings.ModelPath);
    if (!args)
        return LineFailure("input", settings);
    const TFieldResult result = CallField(*args, state);
    if (result.Status != '0')
        return LineFailure(std::string(1, result.Status), settings);
    return LineSuccess(result, *args, settings, failed, state);
}

std::string AnswerBatchLine(std::string_view line, const BatchSettings& settings, bool& failed,
                            ModelCallState* state) {
    failed = true;
    if (line.size() > kMaxBatchLine)
        return LineFailure("input", settings);
    return BatchLine(line, settings, failed, state);
}

long long RunBatch(std::FILE* in, std::FILE* out, const BatchSettings& settings) {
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
    }
    BatchInput input(in);
    std::string line;
    for (long long lineNumber = 0; input.Next(line); ++lineNumber) {
        if (state && lineNumber % kExistenceBlockLines == 0)
            NewExistenceBlock(*state);
        bool failed = true;
        const std::string text = AnswerBatchLine(line, settings, failed, state.get());
        if (failed)
            ++failures;
        if (!WriteLine(text, out) || (settings.FlushEachLine && std::fflush(out) != 0))
            return failures;
    }
    std::fflush(out);
    return failures;
}

} // namespace norvane::calc
