// batch.h - the --batch run: CSV points from a stream, one CSV result line each, streaming.
#pragma once

#include "bearing_request.h"
#include "date_arg.h"
#include "height_input.h"
#include "input_columns.h"
#include "magnetic_model.h"
#include "model_call_state.h"
#include "regional.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace norvane::calc {

struct BatchSettings {
    std::string ModelPath;      // the same model file for every line
    DateOrder Order;            // for rewriting ISO dates
    char DateSeparator;         // for rewriting ISO dates
    bool Precise = false;       // full-precision values instead of one decimal
    bool FlushEachLine = false; // for interactive use
    bool Elements = false;      // append the element columns
    bool Json = false;          // one JSON object per line, with the elements, no header
    std::string ShortDateFormat = "m/d/yy"; // for the date of the second call of --elements
    int CurrentYear = 0;                    // for dates given without a year
    std::optional<BearingRequest> Bearing = std::nullopt; // --bearing: its columns appended
    // The input's columns as its header names them (ReadInputColumns); none: the four in order.
    std::shared_ptr<const InputColumns> Columns = nullptr;
    bool KeepColumns = false; // --keep-columns: the input's other columns copied first
    // The model every line is evaluated with; RunBatch and RunBatchParallel open the tables of
    // ModelPath when it is null.
    std::shared_ptr<const model::MagneticModel> Model = nullptr;
    // The heights of the elev column; null: kilometres above the ellipsoid.
    HeightInputs Heights = nullptr;
    // The JSON value of "model" every line of a full-degree model carries, written once
    // (OpenedBatch; empty: written for each line).
    std::string ModelJson = std::string();
    // The elev column's unit and reference, named in each JSON line's "elevation".
    ElevationUnit ElevUnit = ElevationUnit::Kilometres;
    bool SeaLevel = false;
};

// A batch line as read: the header (no answer), a line that does not read ("input"), or a point
// to evaluate.
struct LineQuery {
    enum class Kind { Header, Input, Point };
    Kind What = Kind::Input;
    model::PointQuery Query;
    double Latitude = 0, Longitude = 0;
    // With JSON: the date evaluated (EvaluatedDate) and the elev as given.
    std::string Date;
    double Elevation = 0;
};

// What one thread of a batch run keeps from line to line: its model worker, its heights, and the
// first line whose date did not read (its number and the reason), which the run reports once.
struct BatchWorker {
    std::unique_ptr<model::ModelWorker> Model;
    std::unique_ptr<HeightInput> Heights;
    long long DateProblemLine = 0; // 0: none yet
    std::string DateProblem;
    RegionalSettings Regional; // the dates' order (RegionalOf)
    // A chunk's lines as read, its points and their results, kept from chunk to chunk.
    std::vector<LineQuery> Reads;
    std::vector<model::PointQuery> Queries;
    std::vector<model::PointResult> Results;

    // The worker of one thread of the run (its tables' file tested at every call with
    // testEachCall, as ZELKORC does).
    BatchWorker(const BatchSettings& settings, bool testEachCall);
};

// The regional settings the run reads dates by: its short date format and separator, in the
// order of settings.Order.
RegionalSettings RegionalOf(const BatchSettings& settings);

// The settings with Model opened (the tables of ModelPath when it is null) and Heights set.
BatchSettings OpenedBatch(const BatchSettings& settings);

// Appends to out the result line for input line number lineNumber (from 1) "date,lat,lon,elev"
// (without its line end), or nothing when the line is the header "date,lat,lon,elev". failed is
// set when the line's status is not 0. A date that does not read (an ISO time or zone, a year
// before 100) answers "input", and the first such line of the worker is kept in it. The line's
// evaluation runs on the worker, whose model is settings.Model (as OpenedBatch sets it).
void BatchLine(std::string_view line, long long lineNumber, const BatchSettings& settings,
               BatchWorker& worker, bool& failed, std::string& out);

// The lines of a block in which a run's calls test the model file's existence once.
inline constexpr int kExistenceBlockLines = 1024;

// A line longer than this is answered with "input".
inline constexpr std::size_t kMaxBatchLine = 4096;

// Appends to out the result line of one line as read by BatchInput: "input" when it is too long,
// else BatchLine's, of the line put in the order of the settings' columns, after the other
// columns' values with --keep-columns (JSON: the object's member "input").
void AnswerBatchLine(std::string_view line, long long lineNumber, const BatchSettings& settings,
                     BatchWorker& worker, bool& failed, std::string& out);

// Appends to out the answers of lines ('\n' after each, the last one's optional) numbered from
// firstNumber, as AnswerBatchLine gives each, each answer followed by '\n'; failures counts the
// failed ones. Every line is read first and the points go to the model together (the full-degree
// engine sums them four at a time); lines in a header's other columns are answered one by one.
void AnswerBatchLines(std::string_view lines, long long firstNumber, const BatchSettings& settings,
                      BatchWorker& worker, long long& failures, std::string& out);

// Lines per chunk: a block of the existence test for the tables, fewer at full degree, whose
// lines take far longer.
inline constexpr int kFullDegreeChunkLines = 64;
int BatchChunkLines(const BatchSettings& settings);

// Tells on standard error of the first line whose date did not read, if any: "norvane-calc:
// line N: REASON".
void ReportDateProblem(long long line, const std::string& reason);

// Reads lines from in until its end and writes the header and one result line per input line to
// out, in input order, holding one line at a time. A line feed, a carriage return and a line
// feed, or a carriage return alone ends a line. A line longer than 4096 characters is consumed
// whole and answered with "input". Stops at once when reading in or writing out fails, leaving
// the stream's error indicator set (std::ferror). Returns the number of lines whose status is
// not 0. Unless it flushes each line, the model file's existence is tested once per block of
// kExistenceBlockLines lines.
long long RunBatch(std::FILE* in, std::FILE* out, const BatchSettings& settings);
// The same from lines of which some may have been read already (ReadInputColumns).
long long RunBatch(BatchInput& input, std::FILE* out, const BatchSettings& settings);

// The number of the first line RunBatch reads: 2 after a header ReadInputColumns consumed.
long long FirstLineNumber(const BatchSettings& settings) noexcept;

} // namespace norvane::calc
