// input_columns.h - the columns of the batch input: the header line that names them in any
// order, and each line's values put in the order the batch reads them.
#pragma once

#include "batch_input.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::calc {

// Where the batch's four values lie on a line, and the other columns. Without a header (or with
// the header "date,lat,lon,elev") they are the four columns in that order and nothing else.
struct InputColumns {
    std::size_t Count = 4; // columns on each line
    std::size_t Date = 0, Latitude = 1, Longitude = 2;
    std::optional<std::size_t> Elevation = 3; // without an elevation column, 0
    std::vector<std::size_t> Others;          // the other columns' places, in order
    std::vector<std::string> OtherNames;      // their names, as the header gives them
    std::string Header;                       // the header line itself

    // True for the four columns in their own order alone, read as ever.
    bool Plain() const noexcept;
};

// The names a header may give (in any letter case, spaces and tabs around them ignored):
// "lat" or "latitude", "lon" or "longitude", "elev", "alt" or "height", "date" or "time".
extern const char* const kInputColumnNames;

enum class HeaderReading { NoHeader, Header, Refused };

// Reads a first line: a header when one of its fields is one of the names. A header must name
// the date, the latitude and the longitude, each once (the elevation at most once); otherwise
// Refused, with the reason and the valid names in error.
HeaderReading ReadInputHeader(std::string_view line, InputColumns& columns, std::string& error);

// Reads the input's first line: a header sets columns and is consumed; any other line is left
// to be read again. False, with error set, for a header that is refused.
bool ReadInputColumns(BatchInput& input, InputColumns& columns, std::string& error);

// One line of a header's columns as the line "date,lat,lon,elev" the batch reads (elevation "0"
// without its column) into canonical, and the other columns' values into others (empty where
// the line has none). False when the line has another number of columns.
bool CanonicalLine(std::string_view line, const InputColumns& columns, std::string& canonical,
                   std::vector<std::string_view>& others);

// Answers a line as one of the batch's: the line in the columns' order (nothing when it does
// not fit them: a line longer than kMaxBatchLine, one with a NUL or another number of columns),
// appended to out by answer, after the other columns' values with keep (for JSON, the object's
// member "input" of their texts). The header line again is answered with nothing: false.
using CanonicalAnswer =
    std::function<void(std::optional<std::string_view> canonical, std::string& out)>;
bool AnswerInColumns(std::string_view line, const InputColumns& columns, bool keep, bool json,
                     const CanonicalAnswer& answer, std::string& out);

} // namespace norvane::calc
