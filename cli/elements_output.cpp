// elements_output.cpp - the field elements as norvane-calc writes them: CSV columns and JSON.
#include "elements_output.h"

#include "elements_text.h"
#include "field_call.h"
#include "format_float.h"
#include "output.h"
#include "value_columns.h"

#include <array>

namespace norvane::calc {
namespace {

std::array<ValueColumn, 15> NumberColumns(const FieldElements& e) {
    return {{{"D", true, e.D},
             {"I", true, e.I},
             {"H", false, e.H},
             {"X", false, e.X},
             {"Y", false, e.Y},
             {"Z", false, e.Z},
             {"F", false, e.F},
             {"dD_dt", true, e.DDot},
             {"dI_dt", true, e.IDot},
             {"dH_dt", false, e.HDot},
             {"dX_dt", false, e.XDot},
             {"dY_dt", false, e.YDot},
             {"dZ_dt", false, e.ZDot},
             {"dF_dt", false, e.FDot},
             {"GV", true, e.GV}}};
}

} // namespace

const char* const kElementsHeader =
    ",D,I,H,X,Y,Z,F,dD_dt,dI_dt,dH_dt,dX_dt,dY_dt,dZ_dt,dF_dt,GV,grid_zone,grid_declination,"
    "warnings";

std::string ElementsColumns(const FieldElements& e) {
    std::string out;
    AppendElementsColumns(out, e);
    return out;
}

void AppendElementsColumns(std::string& out, const FieldElements& e) {
    AppendValueColumns(out, NumberColumns(e));
    out += ',';
    out += e.GridZone;
    out += ',';
    AppendFormatted(out, kDegreesPattern, e.GridDeclination, '.');
    out += ',';
    for (std::size_t i = 0; i < e.Warnings.size(); ++i) {
        if (i > 0)
            out += ';';
        out += e.Warnings[i];
    }
}

std::string EmptyElementsColumns() {
    return std::string(18, ',');
}

nlohmann::ordered_json ResultJson(const std::string& status, const TFieldResult* record,
                                  const FieldElements* e) {
    nlohmann::ordered_json j;
    j["status"] = status;
    if (record != nullptr)
        for (const RecordEntry& f : kRecordEntries)
            j[f.Caption] = static_cast<double>(ValueOf(record->*(f.Field)));
    if (e != nullptr) {
        AddValueMembers(j, NumberColumns(*e));
        j["grid_zone"] = e->GridZone;
        j["grid_declination"] = e->GridDeclination;
        j["warnings"] = e->Warnings;
    }
    return j;
}

void AddElementMembers(JsonLine& line, const FieldElements& e) {
    AddValueMembers(line, NumberColumns(e));
    line.String("grid_zone", e.GridZone);
    line.Number("grid_declination", e.GridDeclination);
    line.Strings("warnings", e.Warnings);
}

void AddResultMembers(JsonLine& line, std::string_view status, const TFieldResult* record,
                      const FieldElements* e) {
    line.String("status", status);
    if (record != nullptr)
        for (const RecordEntry& f : kRecordEntries)
            line.Number(f.Caption, static_cast<double>(ValueOf(record->*(f.Field))));
    if (e != nullptr)
        AddElementMembers(line, *e);
}

} // namespace norvane::calc
