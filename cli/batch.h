// batch.h - the --batch run: CSV points from a stream, one CSV result line each, streaming.
#pragma once

#include "bearing_request.h"
#include "date_arg.h"
#include "input_columns.h"
#include "model_call_state.h"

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
};

// Appends to out the result line for one input line "date,lat,lon,elev" (without its line end),
// or nothing when the line is the header "date,lat,lon,elev". ISO dates and decimal years are
// rewritten in the regional order. failed is set when the line's status is not 0. With a state,
// the line's calls run on it (see CallField).
void BatchLine(std::string_view line, const BatchSettings& settings, bool& failed,
               ModelCallState* state, std::string& out);

// The lines of a block in which a run's calls test the model file's existence once.
inline constexpr int kExistenceBlockLines = 1024;

// A line longer than this is answered with "input".
inline constexpr std::size_t kMaxBatchLine = 4096;

// Appends to out the result line of one line as read by BatchInput: "input" when it is too long,
// else BatchLine's, of the line put in the order of the settings' columns, after the other
// columns' values with --keep-columns (JSON: the object's member "input").
void AnswerBatchLine(std::string_view line, const BatchSettings& settings, bool& failed,
                     ModelCallState* state, std::string& out);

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

} // namespace norvane::calc
