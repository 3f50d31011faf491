// result_text.cpp - what a user is shown for a result record: its values as the main window
// writes them, and the message for a failed status.
#include "result_text.h"

#include "format_float.h"
#include "zelkor_status.h"

#include <cmath>

namespace norvane {

std::string VariationText(long double variation, char decimalSeparator) {
    return FormatFloat(kVariationPattern, std::fabs(variation), decimalSeparator) +
           (variation >= 0 ? " E" : " W");
}

std::string ComponentText(long double value, char decimalSeparator) {
    return FormatFloat(kComponentPattern, value, decimalSeparator);
}

std::string ListedVariationText(long double variation, char decimalSeparator) {
    return FormatListed(kVariationPattern, std::fabs(variation), decimalSeparator) +
           (variation >= 0 ? " E" : " W");
}

std::string ListedComponentText(long double value, char decimalSeparator) {
    return FormatListed(kComponentPattern, value, decimalSeparator);
}

const char* StatusMessage(char status) noexcept {
    const auto code = static_cast<unsigned char>(status);
    if (code == kStatusNoModelFile)
        return "Model file invalid";
    if (code > kStatusNoModelFile)
        return "Data error";
    return nullptr;
}

} // namespace norvane
