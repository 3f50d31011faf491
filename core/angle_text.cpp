// angle_text.cpp - an angle written in whole degrees and minutes of arc.
#include "angle_text.h"

#include <cmath>
#include <cstdio>

namespace norvane {

std::string DegreesMinutes(double degrees, bool ascii) {
    const long long minutes = std::llround(std::fabs(degrees) * 60.0);
    char text[48];
    std::snprintf(text, sizeof text, ascii ? "%lld deg %02lld'" : "%lld\u00b0%02lld\u2032",
                  minutes / 60, minutes % 60);
    return text;
}

} // namespace norvane
