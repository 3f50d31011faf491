// batch.cpp - the --batch run: CSV points from a stream, one CSV result line each, streaming.
#include "batch.h"

#include "batch_columns.h"
#include "batch_input.h"
#include "model_output.h"
#include "model_ranges.h"
#include "number_text.h"
#include "output.h"
#include "position_text.h"
#include "text_compare.h"
#include "text_trim.h"
#include "zelkor_status.h"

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

RegionalSettings RegionalOf(const BatchSettings& settings) {
    RegionalSettings regional;
    regional.ShortDateFormat = settings.ShortDateFormat;
    regional.DateSeparator = settings.DateSeparator;
    // The order the run writes ISO dates in, where the format says another.
    if (OrderOf(regional.ShortDateFormat) != settings.Order)
        regional.ShortDateFormat = settings.Order == DateOrder::DayMonthYear   ? "d/m/yy"
                                   : settings.Order == DateOrder::YearMonthDay ? "yy/m/d"
                                                                               : "m/d/yy";
    return regional;
}

BatchWorker::BatchWorker(const BatchSettings& settings, bool testEachCall)
    : Model(settings.Model->NewWorker(testEachCall)),
      Heights(settings.Heights ? settings.Heights()
                               : EllipsoidHeights(ElevationUnit::Kilometres)()),
      Regional(RegionalOf(settings)) {}

BatchSettings OpenedBatch(const BatchSettings& settings) {
    BatchSettings opened = settings;
    if (!opened.Model)
        opened.Model = model::OpenModel({model::Engine::Tables, settings.ModelPath},
                                        RegionalOf(settings), settings.CurrentYear);
    if (!opened.Heights)
        opened.Heights = EllipsoidHeights(ElevationUnit::Kilometres);
    opened.ModelJson = ModelJsonText(opened.Model->Identity());
    return opened;
}

LineQuery ReadBatchLine(std::string_view line, long long lineNumber, const BatchSettings& settings,
                        BatchWorker& worker) {
    LineQuery read;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (EqualNoCase(TrimSpacesAndTabs(line), kHeaderIn)) {
        read.What = LineQuery::Kind::Header;
        return read;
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
        return read;
    // A time or zone that does not read, a year below 100 in an ISO date or a decimal year, or a
    // height the geometry cannot take, does not read.
    std::string why;
    const auto date = model::ReadModelDate(TrimSpacesAndTabs(fields[0]), worker.Regional,
                                           settings.CurrentYear, why);
    if (!date && worker.DateProblemLine == 0) {
        worker.DateProblemLine = lineNumber;
        worker.DateProblem = why;
    }
    const auto lat = ReadPosition(fields[1], Axis::Latitude);
    const auto lon = ReadPosition(fields[2], Axis::Longitude);
    const auto elev = ReadPointDecimal(fields[3]);
    if (!date || date->DayText.empty() || !lat || !lon || !elev)
        return read;
    const long double km =
        worker.Heights->Km(static_cast<double>(*lat), static_cast<double>(*lon), *elev);
    if (!(km > kLowestElevation && km <= kHighestElevation))
        return read;
    read.What = LineQuery::Kind::Point;
    read.Query = {*lat, *lon, km, *date};
    read.Latitude = static_cast<double>(*lat);
    read.Longitude = static_cast<double>(*lon);
    if (settings.Json) {
        read.Date =
            EvaluatedDate(*date, TrimSpacesAndTabs(fields[0]),
                          settings.Model ? settings.Model->Identity().Kind : model::Engine::Tables,
                          worker.Regional);
        read.Elevation = static_cast<double>(*elev);
    }
    return read;
}

model::Detail DetailOf(const BatchSettings& settings) {
    const bool elements = settings.Elements || settings.Json || settings.Bearing;
    return elements ? model::Detail::Elements : model::Detail::Record;
}

void AnswerLineQuery(const LineQuery& read, const model::PointResult& p,
                     const BatchSettings& settings, bool& failed, std::string& out) {
    failed = read.What != LineQuery::Kind::Header;
    if (read.What == LineQuery::Kind::Header)
        return;
    if (read.What == LineQuery::Kind::Input || p.Status == model::kStatusInput)
        return AppendLineFailure(out, "input", settings);
    if (p.Status != kStatusOk)
        return AppendLineFailure(out, std::string_view(&p.Status, 1), settings);
    failed = false;
    AppendPointLine(
        out, p, read.Latitude, read.Longitude, settings,
        PointProvenance{read.Date, read.Elevation, settings.ElevUnit, settings.SeaLevel});
}

void BatchLine(std::string_view line, long long lineNumber, const BatchSettings& settings,
               BatchWorker& worker, bool& failed, std::string& out) {
    const LineQuery read = ReadBatchLine(line, lineNumber, settings, worker);
    model::PointResult p;
    if (read.What == LineQuery::Kind::Point)
        p = worker.Model->Point(read.Query, DetailOf(settings));
    AnswerLineQuery(read, p, settings, failed, out);
}

void AnswerBatchLine(std::string_view line, long long lineNumber, const BatchSettings& settings,
                     BatchWorker& worker, bool& failed, std::string& out) {
    failed = true;
    if (!settings.Columns || settings.Columns->Plain()) {
        if (line.size() > kMaxBatchLine)
            return AppendLineFailure(out, "input", settings);
        return BatchLine(line, lineNumber, settings, worker, failed, out);
    }
    // A header's columns: the line in the batch's order, the other columns kept around it.
    if (!AnswerInColumns(
            line, *settings.Columns, settings.KeepColumns, settings.Json,
            [&](std::optional<std::string_view> canonical, std::string& text) {
                if (canonical)
                    BatchLine(*canonical, lineNumber, settings, worker, failed, text);
                else
                    AppendLineFailure(text, "input", settings);
            },
            out))
        failed = false;
}

void AnswerBatchLines(std::string_view lines, long long firstNumber, const BatchSettings& settings,
                      BatchWorker& worker, long long& failures, std::string& out) {
    const auto eachLine = [&](const auto& answer) {
        std::string_view rest = lines;
        for (long long number = firstNumber; !rest.empty(); ++number) {
            const std::size_t end = rest.find('\n');
            answer(rest.substr(0, end), number);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
    };
    const auto answered = [&](bool failed, std::size_t before) {
        if (failed)
            ++failures;
        if (out.size() != before)
            out += '\n';
    };
    if (settings.Columns && !settings.Columns->Plain()) {
        eachLine([&](std::string_view line, long long number) {
            bool failed = true;
            const std::size_t before = out.size();
            AnswerBatchLine(line, number, settings, worker, failed, out);
            answered(failed, before);
        });
        return;
    }
    // Every line read first, then the points evaluated together, then each line answered.
    std::vector<LineQuery>& reads = worker.Reads;
    reads.clear();
    eachLine([&](std::string_view line, long long number) {
        reads.push_back(line.size() > kMaxBatchLine
                            ? LineQuery{}
                            : ReadBatchLine(line, number, settings, worker));
    });
    std::vector<model::PointQuery>& queries = worker.Queries;
    queries.clear();
    for (const LineQuery& read : reads)
        if (read.What == LineQuery::Kind::Point)
            queries.push_back(read.Query);
    std::vector<model::PointResult>& results = worker.Results;
    results.resize(queries.size());
    worker.Model->Points(queries, DetailOf(settings), results);
    const model::PointResult none;
    std::size_t next = 0;
    for (const LineQuery& read : reads) {
        bool failed = true;
        const std::size_t before = out.size();
        AnswerLineQuery(read, read.What == LineQuery::Kind::Point ? results[next++] : none,
                        settings, failed, out);
        answered(failed, before);
    }
}

int BatchChunkLines(const BatchSettings& settings) {
    return settings.Model->Identity().Kind == model::Engine::Tables ? kExistenceBlockLines
                                                                    : kFullDegreeChunkLines;
}

long long FirstLineNumber(const BatchSettings& settings) noexcept {
    return settings.Columns && !settings.Columns->Header.empty() ? 2 : 1;
}

void ReportDateProblem(long long line, const std::string& reason) {
    if (line == 0)
        return;
    std::fflush(stdout); // after what is printed already, where both go to one terminal
    std::fprintf(stderr, "norvane-calc: line %lld: %s\n", line, reason.c_str());
}

long long RunBatch(std::FILE* in, std::FILE* out, const BatchSettings& settings) {
    BatchInput input(in);
    return RunBatch(input, out, settings);
}

long long RunBatch(BatchInput& input, std::FILE* out, const BatchSettings& given) {
    long long failures = 0;
    const BatchSettings settings = OpenedBatch(given);
    if (std::fputs(BatchHeader(settings).c_str(), out) == EOF)
        return failures;
    // The calls test the tables' file once per block of lines; a run that flushes each line
    // (interactive use, where lines may come far apart) tests it at every call, as ZELKORC does.
    BatchWorker worker(settings, settings.FlushEachLine);
    const long long first = FirstLineNumber(settings);
    // One buffer for the input line and one for its answer, kept from line to line.
    std::string line;
    std::string text;
    if (!settings.FlushEachLine) {
        // Lines a chunk at a time, the chunk's points evaluated together; a chunk of the tables
        // is a block of the existence test.
        const int chunkLines = BatchChunkLines(settings);
        std::string lines;
        long long lineNumber = 0;
        for (bool ended = false; !ended;) {
            lines.clear();
            const long long chunkFirst = lineNumber + first;
            for (int n = 0; n < chunkLines; ++n, ++lineNumber) {
                if (!input.Next(line)) {
                    ended = true;
                    break;
                }
                lines += line;
                lines += '\n';
            }
            if (lines.empty())
                break;
            worker.Model->NewBlock();
            text.clear();
            AnswerBatchLines(lines, chunkFirst, settings, worker, failures, text);
            if (std::fwrite(text.data(), 1, text.size(), out) != text.size())
                break;
        }
        std::fflush(out);
        ReportDateProblem(worker.DateProblemLine, worker.DateProblem);
        return failures;
    }
    for (long long lineNumber = 0; input.Next(line); ++lineNumber) {
        if (!settings.FlushEachLine && lineNumber % kExistenceBlockLines == 0)
            worker.Model->NewBlock();
        bool failed = true;
        text.clear();
        AnswerBatchLine(line, lineNumber + first, settings, worker, failed, text);
        if (failed)
            ++failures;
        if (!WriteLine(text, out) || (settings.FlushEachLine && std::fflush(out) != 0))
            break;
    }
    std::fflush(out);
    ReportDateProblem(worker.DateProblemLine, worker.DateProblem);
    return failures;
}

} // namespace norvane::calc
