// text_lines.cpp - the lines and whitespace-separated fields of a coefficient file's text.
#include "text_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace norvane::fullmodel {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    LineCursor cursor(text);
    for (std::string_view line; cursor.Next(line);)
        lines.push_back(line);
    return lines;
}

bool LineCursor::Next(std::string_view& line) {
    if (Rest.empty())
        return false;
    const auto end = Rest.find('\n');
    line = Rest.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (end == std::string_view::npos)
        Rest = {};
    else
        Rest.remove_prefix(end + 1);
    return true;
}

bool LastLineUnended(std::string_view text) {
    return !text.empty() && text.back() != '\n';
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    SplitFieldsInto(line, fields);
    return fields;
}

void SplitFieldsInto(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        if (j > i)
            fields.push_back(line.substr(i, j - i));
        i = j;
    }
}

std::optional<double> ReadNumber(std::string_view field) {
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string LimitMessage(double value, double limit, const std::string& name, const char* unit) {
    char text[160];
    std::snprintf(text, sizeof text, "%s = %g %s lies beyond %g %s: not a field of the Earth",
                  name.c_str(), value, unit, limit, unit);
    return std::string(text);
}

std::optional<int> ReadInteger(std::string_view field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

} // namespace norvane::fullmodel
