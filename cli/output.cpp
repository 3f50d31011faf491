// output.cpp - the texts norvane-calc prints for a result: the captioned list and the CSV lines.
#include "output.h"

#include "field_call.h"
#include "format_float.h"
#include "result_text.h"

#include <cstdio>

namespace norvane::calc {

const RecordEntry kRecordEntries[7] = {
    {"Variation", &TFieldResult::Variation},
    {"B_r", &TFieldResult::BR},
    {"BTheta", &TFieldResult::BTheta},
    {"B_Phi", &TFieldResult::BPhi},
    {"Bx", &TFieldResult::BX},
    {"By", &TFieldResult::BY},
    {"Bz", &TFieldResult::BZ},
};

std::string PointText(const TFieldResult& r, bool precise, char decimalSeparator) {
    std::string out;
    for (const RecordEntry& e : kRecordEntries) {
        const long double v = ValueOf(r.*(e.Field));
        const std::string shown = e.Field == &TFieldResult::Variation
                                      ? ListedVariationText(v, decimalSeparator)
                                      : ListedComponentText(v, decimalSeparator);
        char line[128];
        std::snprintf(line, sizeof line, "%-10s%12s", e.Caption, shown.c_str());
        out += line;
        if (precise) {
            out += "  ";
            out += PreciseText(v);
        }
        out += '\n';
    }
    return out;
}

std::string CsvSuccess(const TFieldResult& r, bool precise) {
    std::string out = "0";
    for (const RecordEntry& e : kRecordEntries) {
        const long double v = ValueOf(r.*(e.Field));
        out += ',';
        if (precise)
            out += PreciseText(v);
        else
            out += FormatFloat(e.Field == &TFieldResult::Variation ? kVariationPattern
                                                                   : kComponentPattern,
                               v, '.');
    }
    return out;
}

std::string CsvFailure(const std::string& status) {
    return status + ",,,,,,,";
}

} // namespace norvane::calc
