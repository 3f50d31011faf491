// declination_label.cpp - how a line of equal declination is named on a chart: "10° E", and
// which way the compass turns there (E, W, or agonic on the line of none).
#include "declination_label.h"

#include <cmath>
#include <cstdio>

namespace norvane::gis {

DeclinationLabel LabelOfDeclination(double level) {
    if (level == 0)
        return {"0\u00b0", "agonic"};
    char size[32];
    std::snprintf(size, sizeof size, "%.10g", std::fabs(level));
    const char* direction = level > 0 ? "E" : "W";
    return {std::string(size) + "\u00b0 " + direction, direction};
}

} // namespace norvane::gis
