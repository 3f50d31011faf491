// node_elements.cpp - the seven elements of the field at a node, derived from one result record.
#include "node_elements.h"

#include "field_elements.h"
#include "zelkor_status.h"

#include <cmath>
#include <limits>

namespace norvane::gis {
namespace {

struct ElementText {
    const char* Name;
    const char* Description;
    const char* Unit;
};

constexpr ElementText kTexts[ElementCount] = {
    {"D", "D declination, east positive", "deg"},
    {"I", "I inclination, downward positive", "deg"},
    {"H", "H horizontal intensity", "nT"},
    {"X", "X north component", "nT"},
    {"Y", "Y east component", "nT"},
    {"Z", "Z down component", "nT"},
    {"F", "F total intensity", "nT"},
};

} // namespace

Elements ElementsOf(const TFieldResult& record) noexcept {
    Elements e;
    if (record.Status != kStatusOk) {
        e.fill(std::numeric_limits<double>::quiet_NaN());
        return e;
    }
    const MainElements m = MainElementsOf(record);
    return {m.D, m.I, m.H, m.X, m.Y, m.Z, m.F};
}

const char* ElementName(int element) noexcept {
    return kTexts[element].Name;
}
const char* ElementDescription(int element) noexcept {
    return kTexts[element].Description;
}
const char* ElementUnit(int element) noexcept {
    return kTexts[element].Unit;
}

} // namespace norvane::gis
