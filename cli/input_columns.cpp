// input_columns.cpp - the columns of the batch input: the header line that names them in any
// order, and each line's values put in the order the batch reads them.
#include "input_columns.h"

#include "batch.h"
#include "text_compare.h"
#include "text_trim.h"

#include <nlohmann/json.hpp>

namespace norvane::calc {
namespace {

enum class Named { Date, Latitude, Longitude, Elevation };

struct Name {
    const char* Text;
    Named What;
};

constexpr Name kNames[] = {
    {"date", Named::Date},         {"time", Named::Date},     {"lat", Named::Latitude},
    {"latitude", Named::Latitude}, {"lon", Named::Longitude}, {"longitude", Named::Longitude},
    {"elev", Named::Elevation},    {"alt", Named::Elevation}, {"height", Named::Elevation}};

std::optional<Named> NameOf(std::string_view field) {
    const std::string_view trimmed = TrimSpacesAndTabs(field);
    for (const Name& n : kNames)
        if (EqualNoCase(trimmed, n.Text))
            return n.What;
    return std::nullopt;
}

const char* Described(Named what) {
    switch (what) {
    case Named::Date:
        return "date";
    case Named::Latitude:
        return "latitude";
    case Named::Longitude:
        return "longitude";
    case Named::Elevation:
        break;
    }
    return "elevation";
}

// The fields of a line, split at every comma.
void Split(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return;
        start = comma + 1;
    }
}

} // namespace

const char* const kInputColumnNames =
    "lat (latitude), lon (longitude), elev (alt, height) and date (time), in any order";

bool InputColumns::Plain() const noexcept {
    return Count == 4 && Date == 0 && Latitude == 1 && Longitude == 2 && Elevation == 3 &&
           Others.empty();
}

HeaderReading ReadInputHeader(std::string_view line, InputColumns& columns, std::string& error) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::vector<std::string_view> fields;
    Split(line, fields);
    InputColumns read;
    read.Count = fields.size();
    read.Elevation.reset();
    std::optional<std::size_t> places[4];
    bool any = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto what = NameOf(fields[i]);
        if (!what) {
            read.Others.push_back(i);
            read.OtherNames.emplace_back(TrimSpacesAndTabs(fields[i]));
            continue;
        }
        any = true;
        auto& place = places[static_cast<int>(*what)];
        if (place) {
            error = "the batch's header names the " + std::string(Described(*what)) +
                    " twice; its columns are " + kInputColumnNames;
            return HeaderReading::Refused;
        }
        place = i;
    }
    if (!any)
        return HeaderReading::NoHeader;
    for (Named required : {Named::Date, Named::Latitude, Named::Longitude})
        if (!places[static_cast<int>(required)]) {
            error = "the batch's header '" + std::string(line) + "' names no " +
                    Described(required) + " column; its columns are " + kInputColumnNames;
            return HeaderReading::Refused;
        }
    read.Date = *places[static_cast<int>(Named::Date)];
    read.Latitude = *places[static_cast<int>(Named::Latitude)];
    read.Longitude = *places[static_cast<int>(Named::Longitude)];
    read.Elevation = places[static_cast<int>(Named::Elevation)];
    read.Header = std::string(line);
    columns = std::move(read);
    return HeaderReading::Header;
}

bool ReadInputColumns(BatchInput& input, InputColumns& columns, std::string& error) {
    std::string first;
    if (!input.Next(first))
        return true;
    if (first.size() > kMaxBatchLine) { // answered as "input", as ever
        input.Unread(std::move(first));
        return true;
    }
    switch (ReadInputHeader(first, columns, error)) {
    case HeaderReading::Refused:
        return false;
    case HeaderReading::NoHeader:
        input.Unread(std::move(first));
        break;
    case HeaderReading::Header:
        break;
    }
    return true;
}

bool CanonicalLine(std::string_view line, const InputColumns& columns, std::string& canonical,
                   std::vector<std::string_view>& others) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::vector<std::string_view> fields;
    Split(line, fields);
    others.clear();
    for (std::size_t place : columns.Others)
        others.push_back(place < fields.size() ? fields[place] : std::string_view());
    if (fields.size() != columns.Count)
        return false;
    canonical.clear();
    canonical.append(fields[columns.Date]).append(",");
    canonical.append(fields[columns.Latitude]).append(",");
    canonical.append(fields[columns.Longitude]).append(",");
    canonical.append(columns.Elevation ? fields[*columns.Elevation] : std::string_view("0"));
    return true;
}

bool AnswerInColumns(std::string_view line, const InputColumns& columns, bool keep, bool json,
                     const CanonicalAnswer& answer, std::string& out) {
    std::string_view bare = line;
    if (!bare.empty() && bare.back() == '\r')
        bare.remove_suffix(1);
    if (EqualNoCase(TrimSpacesAndTabs(bare), TrimSpacesAndTabs(columns.Header)))
        return false;
    thread_local std::string canonical;
    thread_local std::vector<std::string_view> others;
    const bool fits = line.size() <= kMaxBatchLine && line.find('\0') == std::string_view::npos &&
                      CanonicalLine(line, columns, canonical, others);
    if (line.size() > kMaxBatchLine || line.find('\0') != std::string_view::npos)
        others.assign(columns.Others.size(), std::string_view());
    const std::size_t before = out.size();
    if (keep && !json)
        for (std::string_view value : others)
            out.append(value).push_back(',');
    const std::size_t start = out.size();
    answer(fits ? std::optional<std::string_view>(canonical) : std::nullopt, out);
    if (out.size() == start) { // a header line "date,lat,lon,elev": nothing
        out.resize(before);
        return false;
    }
    if (keep && json && out.back() == '}') {
        nlohmann::ordered_json kept = nlohmann::ordered_json::object();
        for (std::size_t i = 0; i < others.size(); ++i)
            kept[columns.OtherNames[i]] = std::string(others[i]);
        out.pop_back(); // the object's closing brace
        out += ",\"input\":" +
               kept.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "}";
    }
    return true;
}

} // namespace norvane::calc
