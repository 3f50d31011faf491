// json_line.cpp - one JSON object written straight into text, byte for byte what nlohmann::json's
// dump (on one line, invalid UTF-8 replaced) writes for the same members in the same order.
#include "json_line.h"

#include "json_number.h"
#include "json_text.h"
#include "utf8_text.h"

#include <charconv>

namespace norvane::calc {

void AppendJsonString(std::string& text, std::string_view value) {
    // Most strings (every name, a zone, a digest) need no escape: copied whole.
    bool plain = true;
    for (const char ch : value) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b >= 0x80 || ch == '"' || ch == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        text += '"';
        text.append(value);
        text += '"';
        return;
    }
    if (!IsUtf8(value)) {
        text += JsonText(nlohmann::ordered_json(std::string(value)));
        return;
    }
    text += '"';
    for (const char ch : value) {
        const auto b = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"':
            text += "\\\"";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '\b':
            text += "\\b";
            break;
        case '\f':
            text += "\\f";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        default:
            if (b < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                text += "\\u00";
                text += kHex[b >> 4];
                text += kHex[b & 15];
            } else {
                text += ch;
            }
        }
    }
    text += '"';
}

void JsonLine::Key(std::string_view key) {
    if (!first_)
        text_ += ',';
    first_ = false;
    text_ += '"';
    text_ += key;
    text_ += "\":";
}

JsonLine& JsonLine::Open() {
    if (!first_)
        text_ += ',';
    text_ += '{';
    first_ = true;
    return *this;
}

JsonLine& JsonLine::Open(std::string_view key) {
    Key(key);
    text_ += '{';
    first_ = true;
    return *this;
}

JsonLine& JsonLine::Close() {
    text_ += '}';
    first_ = false;
    return *this;
}

JsonLine& JsonLine::Number(std::string_view key, double value) {
    Key(key);
    AppendJsonNumber(text_, value);
    return *this;
}

JsonLine& JsonLine::Number(std::string_view key, const std::optional<double>& value) {
    return value ? Number(key, *value) : Null(key);
}

JsonLine& JsonLine::Whole(std::string_view key, long long value) {
    Key(key);
    char digits[24];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return *this;
}

JsonLine& JsonLine::Null(std::string_view key) {
    Key(key);
    text_ += "null";
    return *this;
}

JsonLine& JsonLine::String(std::string_view key, std::string_view value) {
    Key(key);
    AppendJsonString(text_, value);
    return *this;
}

JsonLine& JsonLine::Strings(std::string_view key, const std::vector<std::string>& values) {
    Key(key);
    text_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text_ += ',';
        AppendJsonString(text_, values[i]);
    }
    text_ += ']';
    return *this;
}

JsonLine& JsonLine::Raw(std::string_view key, std::string_view json) {
    Key(key);
    text_ += json;
    return *this;
}

} // namespace norvane::calc
