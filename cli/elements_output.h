// elements_output.h - the field elements as norvane-calc writes them: CSV columns and JSON.
#pragma once

#include "field_elements.h"
#include "json_line.h"
#include "zelkor.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace norvane::calc {

// The names of the appended columns, each after a comma, as the batch header ends.
extern const char* const kElementsHeader;

// The appended columns of a computed line, each after a comma: degrees to 0.00001, nT to 0.001,
// rates per year; GV and undefined rates empty; warnings joined by ';'.
std::string ElementsColumns(const FieldElements& e);
// The same appended to out.
void AppendElementsColumns(std::string& out, const FieldElements& e);

// The appended columns of a failed line: all empty.
std::string EmptyElementsColumns();

// One JSON object: "status", then for a computed line the seven values of the record under the
// batch's names and every element under the names of the appended columns (undefined ones null,
// the warnings a list).
nlohmann::ordered_json ResultJson(const std::string& status, const TFieldResult* record,
                                  const FieldElements* e);

// The same members written into an open JSON line, byte for byte ResultJson's text.
void AddResultMembers(JsonLine& line, std::string_view status, const TFieldResult* record,
                      const FieldElements* e);

// The elements' members alone, as ResultJson writes them after the record's.
void AddElementMembers(JsonLine& line, const FieldElements& e);

} // namespace norvane::calc
