// text_lines.h - the lines and whitespace-separated fields of a coefficient file's text.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::fullmodel {

// The text's lines without their LF or CR LF ends; a last line without an end is kept.
std::vector<std::string_view> SplitLines(std::string_view text);

// The same lines one at a time, for a reader that needs no line twice.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : Rest(text) {}

    // The next line into line, or false after the last.
    bool Next(std::string_view& line);

  private:
    std::string_view Rest;
};

// True when the text's last line has no line end: a file cut short, perhaps inside a number.
// An empty text has no last line.
bool LastLineUnended(std::string_view text);

// The fields of a line, split at spaces and tabs.
std::vector<std::string_view> SplitFields(std::string_view line);

// The same into fields, whose storage is kept from line to line: a reader of thousands of lines
// then allocates once.
void SplitFieldsInto(std::string_view line, std::vector<std::string_view>& fields);

// The field as a finite number written in the C locale's form ("-29351.8", "1e3"), or nothing.
std::optional<double> ReadNumber(std::string_view field);

// Why a coefficient (of name "g(1,0)", in unit "nT") is refused, its size exceeding limit.
std::string LimitMessage(double value, double limit, const std::string& name, const char* unit);

// LimitMessage when the value's size exceeds limit, or nothing when it does not. The name comes
// from name(), called only for a value refused: every value of a file passes through here.
template <class Name>
std::optional<std::string> BeyondLimit(double value, double limit, const Name& name,
                                       const char* unit) {
    if (std::fabs(value) <= limit)
        return std::nullopt;
    return LimitMessage(value, limit, name(), unit);
}

// The field as a whole number (an optional sign and digits only), or nothing.
std::optional<int> ReadInteger(std::string_view field);

} // namespace norvane::fullmodel
