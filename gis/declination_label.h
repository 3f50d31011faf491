// declination_label.h - how a line of equal declination is named on a chart: "10° E", and
// which way the compass turns there (E, W, or agonic on the line of none).
#pragma once

#include <string>

namespace norvane::gis {

struct DeclinationLabel {
    std::string Label;     // "10° E", "2.5° W", "0°"
    std::string Direction; // "E", "W", "agonic"
};

// The label of a level in degrees (east positive): its size in the shortest decimal text, a
// degree sign (UTF-8) and E or W; 0 is agonic, 180 is E (the level's own sign).
DeclinationLabel LabelOfDeclination(double level);

} // namespace norvane::gis
