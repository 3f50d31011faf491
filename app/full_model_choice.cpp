// full_model_choice.cpp - the full models Field Details offers beside the main window's model,
// and the lines it shows for one: the elements with their 1-sigma uncertainty beside them.
#include "full_model_choice.h"

#include "format_float.h"
#include "model_open.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace norvane {
namespace {

std::string Lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The sigma of the element a caption ends in (" D", " I", ... " F"), where there is one.
std::optional<double> SigmaOf(const std::string& caption, const fullmodel::Sigmas& s, bool& angle) {
    if (caption.size() < 2 || caption[caption.size() - 2] != ' ')
        return std::nullopt;
    angle = false;
    switch (caption.back()) {
    case 'D':
        angle = true;
        return s.D;
    case 'I':
        angle = true;
        return s.I;
    case 'H':
        return s.H;
    case 'X':
        return s.X;
    case 'Y':
        return s.Y;
    case 'Z':
        return s.Z;
    case 'F':
        return s.F;
    default:
        return std::nullopt;
    }
}

} // namespace

std::vector<std::string> ShippedFullModels(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string ending = Lowered(entry.path().extension().string());
        if ((ending == ".cof" || ending == ".shc") && entry.is_regular_file(error))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FullModelCaption(const fullmodel::FieldModel& model) {
    return fullmodel::ModelLabel(model);
}

std::vector<ElementLine> FullModelLines(const fullmodel::FullResult& result,
                                        char decimalSeparator) {
    std::vector<ElementLine> lines = ElementsLines(result.Elements, decimalSeparator);
    if (!result.Sigma)
        return lines;
    // The seven come first, under the "Field elements" heading.
    bool inElements = false;
    for (ElementLine& line : lines) {
        if (line.Value.empty()) {
            inElements = line.Caption == "Field elements";
            continue;
        }
        bool angle = false;
        const auto sigma = inElements ? SigmaOf(line.Caption, *result.Sigma, angle) : std::nullopt;
        if (sigma)
            line.Value += "  \u00b1 " +
                          FormatFloat(angle ? "0.00" : "0", *sigma, decimalSeparator) +
                          (angle ? "\u00b0" : " nT");
    }
    return lines;
}

void AddNoSigmaLine(std::vector<ElementLine>& lines) {
    bool inElements = false;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        if (line->Value.empty()) {
            if (inElements) { // the next heading: the seven end here
                lines.insert(line,
                             {"Uncertainty (1\u03c3)", "none published with this model", false});
                return;
            }
            inElements = line->Caption == "Field elements";
        }
    }
    if (inElements)
        lines.push_back({"Uncertainty (1\u03c3)", "none published with this model", false});
}

} // namespace norvane
