// json_line.h - one JSON object written straight into text, byte for byte what nlohmann::json's
// dump (on one line, invalid UTF-8 replaced) writes for the same members in the same order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::calc {

// Members are written in the order they are added, without spaces: {"a":1.5,"b":"x","c":null}.
// A member's name is written as it is: the program's own names, which need no escape.
// Numbers are those of WriteJsonNumber (core/json_number.h), a string escaped as nlohmann
// escapes it (\" \\ \b \f \n \r \t, other control bytes \u00xx, UTF-8 as it is); a string that
// is not UTF-8 (a file name may hold any bytes) goes through nlohmann itself, which writes its
// bytes that do not read as U+FFFD.
class JsonLine {
  public:
    explicit JsonLine(std::string& text) : text_(text) {}

    JsonLine& Open();  // {
    JsonLine& Close(); // }
    // A member holding an object: its name and {, the members after it go into it to Close().
    JsonLine& Open(std::string_view key);

    JsonLine& Number(std::string_view key, double value);
    JsonLine& Number(std::string_view key, const std::optional<double>& value); // null if empty
    JsonLine& Whole(std::string_view key, long long value);
    JsonLine& Null(std::string_view key);
    JsonLine& String(std::string_view key, std::string_view value);
    JsonLine& Strings(std::string_view key, const std::vector<std::string>& values);
    // A member whose value is JSON text already written (such as a fragment made once a run).
    JsonLine& Raw(std::string_view key, std::string_view json);

  private:
    void Key(std::string_view key);

    std::string& text_;
    bool first_ = true;
};

// A string as a JSON string, quotes included, as JsonLine writes it.
void AppendJsonString(std::string& text, std::string_view value);

} // namespace norvane::calc
