// full_batch.cpp - --batch with --coefficients: CSV points from standard input, one result line
// each in input order, on one or more threads.
#include "batch.h"
#include "batch_input.h"
#include "bearing_output.h"
#include "date_arg.h"
#include "elements_output.h"
#include "exit_status.h"
#include "full_model_mode.h"
#include "input_columns.h"
#include "json_text.h"
#include "number_text.h"
#include "ordered_pool.h"
#include "output.h"
#include "position_text.h"
#include "text_compare.h"
#include "text_trim.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace norvane::calc {
namespace {

constexpr const char* kHeaderIn = "date,lat,lon,elev";
constexpr std::size_t kChunkLines = 64;

struct Answer {
    std::string Text; // without its line end; empty for the input's header line
    bool Failed = false;
};

class FullBatch {
  public:
    FullBatch(const Request& r, const fullmodel::FieldEvaluator& evaluator,
              const InputColumns& columns)
        : r_(r), evaluator_(evaluator), currentYear_(CurrentYear()), columns_(columns) {}

    std::string Header() const {
        if (r_.Json)
            return {};
        std::string header;
        if (r_.KeepColumns)
            for (const std::string& name : columns_.OtherNames)
                header += name + ",";
        header += "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz";
        if (r_.Elements)
            header += std::string(kElementsHeader) + kSigmaHeader;
        if (r_.Bearing)
            header += kBearingHeader;
        return header + "\n";
    }

    // A line in the header's columns, the other columns kept around its answer.
    Answer Line(std::string_view line, HeightConverter& heights) const {
        if (columns_.Plain())
            return FourColumns(line, heights);
        Answer a;
        a.Failed = AnswerInColumns(
                       line, columns_, r_.KeepColumns, r_.Json,
                       [&](std::optional<std::string_view> canonical, std::string& out) {
                           const Answer inner =
                               canonical ? FourColumns(*canonical, heights) : Failure("input");
                           out += inner.Text;
                           a.Failed = inner.Failed;
                       },
                       a.Text) &&
                   a.Failed;
        return a;
    }

  private:
    Answer FourColumns(std::string_view line, HeightConverter& heights) const {
        if (line.size() > kMaxBatchLine)
            return Failure("input");
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (EqualNoCase(TrimSpacesAndTabs(line), kHeaderIn))
            return {};
        std::vector<std::string_view> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma - start));
            if (comma == std::string_view::npos || fields.size() > 4)
                break;
            start = comma + 1;
        }
        if (fields.size() != 4 || line.find('\0') != std::string_view::npos)
            return Failure("input");
        const auto year = FullModelYear(fields[0], r_.Settings, currentYear_);
        const auto lat = ReadPosition(fields[1], Axis::Latitude);
        const auto lon = ReadPosition(fields[2], Axis::Longitude);
        const auto elev = ReadPointDecimal(fields[3]);
        if (!year || !lat || !lon || !elev)
            return Failure("input");
        const double latitude = static_cast<double>(*lat), longitude = static_cast<double>(*lon);
        const double metres = heights.Metres(latitude, longitude, static_cast<double>(*elev));
        const FullPoint p = EvaluateFullPoint(evaluator_, latitude, longitude, metres, *year);
        if (!HasFiniteValues(p))
            return Failure("9");
        std::optional<Bearings> bearings;
        if (r_.Bearing)
            bearings = BearingsAt(*r_.Bearing, p.Result.Elements, latitude, longitude,
                                  p.Result.Sigma ? p.Result.Sigma->D : std::nullopt);
        if (r_.Json) {
            nlohmann::ordered_json j = FullResultJson(p, evaluator_.Model());
            if (r_.Bearing)
                AddBearingJson(j, bearings);
            return {JsonText(j), false};
        }
        std::string text = FullCsvValues(p, r_.Precise);
        if (r_.Elements)
            text += ElementsColumns(p.Result.Elements) + SigmaColumns(p.Result);
        if (r_.Bearing)
            text += BearingColumns(bearings);
        return {text, false};
    }

    Answer Failure(const std::string& status) const {
        if (r_.Json)
            return {JsonText(ResultJson(status, nullptr, nullptr)), true};
        return {CsvFailure(status) +
                    (r_.Elements ? EmptyElementsColumns() + EmptySigmaColumns() : std::string()) +
                    (r_.Bearing ? BearingColumns(std::nullopt) : std::string()),
                true};
    }

    const Request& r_;
    const fullmodel::FieldEvaluator& evaluator_;
    int currentYear_;
    const InputColumns& columns_;
};

bool Write(const Answer& a, std::FILE* out) {
    return a.Text.empty() ||
           (std::fputs(a.Text.c_str(), out) != EOF && std::fputc('\n', out) != EOF);
}

} // namespace

int RunFullBatch(const Request& r, const fullmodel::FieldEvaluator& evaluator) {
    errno = 0;
    BatchInput input(stdin);
    InputColumns columns;
    std::string error;
    if (!ReadInputColumns(input, columns, error))
        return UsageError(error);
    const FullBatch batch(r, evaluator, columns);
    const bool interactive = isatty(STDIN_FILENO) != 0;
    const int jobs = interactive ? 1 : r.Jobs;
    long long failures = 0;
    if (std::fputs(batch.Header().c_str(), stdout) != EOF) {
        if (jobs == 1) {
            HeightConverter heights(r.HeightRef, r.ElevUnit);
            std::string line;
            while (input.Next(line)) {
                const Answer a = batch.Line(line, heights);
                failures += a.Failed;
                if (!Write(a, stdout) || (interactive && std::fflush(stdout) != 0))
                    break;
            }
        } else {
            // Chunks of lines, each worker with heights of its own, written in input order.
            std::vector<std::unique_ptr<HeightConverter>> heights(static_cast<std::size_t>(jobs));
            bool ended = false;
            RunInOrder<std::vector<std::string>, std::vector<Answer>>(
                jobs, 4 * jobs,
                [&]() -> std::optional<std::vector<std::string>> {
                    std::vector<std::string> chunk;
                    std::string line;
                    while (!ended && chunk.size() < kChunkLines) {
                        if (!input.Next(line))
                            ended = true;
                        else
                            chunk.push_back(line);
                    }
                    if (chunk.empty())
                        return std::nullopt;
                    return chunk;
                },
                [&](int worker, std::vector<std::string>& chunk) {
                    auto& mine = heights[static_cast<std::size_t>(worker)];
                    if (!mine)
                        mine = std::make_unique<HeightConverter>(r.HeightRef, r.ElevUnit);
                    std::vector<Answer> answers;
                    answers.reserve(chunk.size());
                    for (const std::string& line : chunk)
                        answers.push_back(batch.Line(line, *mine));
                    return answers;
                },
                [&](std::vector<Answer>& answers) {
                    for (const Answer& a : answers) {
                        failures += a.Failed;
                        if (!Write(a, stdout))
                            return false;
                    }
                    return true;
                });
        }
    }
    const int batchError = errno;
    std::fflush(stdout);
    return BatchEnd(failures, batchError);
}

} // namespace norvane::calc
