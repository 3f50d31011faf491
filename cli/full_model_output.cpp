// full_model_output.cpp - a full model's results as norvane-calc writes them: the captioned
// values, the element listing, the CSV columns and JSON, each with the model's uncertainty and
// its name.
#include "full_model_output.h"

#include "elements_output.h"
#include "elements_text.h"
#include "format_float.h"
#include "output.h"
#include "result_text.h"
#include "stated_heights.h"

#include <cstdio>
#include <optional>

namespace norvane::calc {
namespace {

constexpr const char* kDegrees = "0.00000";
constexpr const char* kNanotesla = "0.000";

struct Captioned {
    const char* Caption;
    double Value;
    bool Variation;
};

std::vector<Captioned> RecordValues(const FullPoint& p) {
    const FieldElements& e = p.Result.Elements;
    return {{"Variation", e.D, true},
            {"B_r", p.Spherical.Radial, false},
            {"BTheta", p.Spherical.Theta, false},
            {"B_Phi", p.Spherical.Phi, false},
            {"Bx", e.X, false},
            {"By", e.Y, false},
            {"Bz", e.Z, false}};
}

struct SigmaColumn {
    const char* Name;
    bool Angle;
    std::optional<double> Value;
};

std::vector<SigmaColumn> SigmaValues(const fullmodel::FullResult& r) {
    const auto& s = r.Sigma;
    const auto v = [&](double fullmodel::Sigmas::*m) {
        return s ? std::optional<double>((*s).*m) : std::nullopt;
    };
    return {
        {"sigma_D", true, s ? s->D : std::nullopt},   {"sigma_I", true, v(&fullmodel::Sigmas::I)},
        {"sigma_H", false, v(&fullmodel::Sigmas::H)}, {"sigma_X", false, v(&fullmodel::Sigmas::X)},
        {"sigma_Y", false, v(&fullmodel::Sigmas::Y)}, {"sigma_Z", false, v(&fullmodel::Sigmas::Z)},
        {"sigma_F", false, v(&fullmodel::Sigmas::F)}};
}

std::string Epoch(double epoch) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", epoch);
    return text;
}

} // namespace

bool HasFiniteValues(const FullPoint& p) {
    return fullmodel::IsFinite(p.Result.Elements, p.Result.Sigma, p.Spherical);
}

const char* const kSigmaHeader = ",sigma_D,sigma_I,sigma_H,sigma_X,sigma_Y,sigma_Z,sigma_F";

nlohmann::ordered_json ModelJson(const fullmodel::FieldModel& model) {
    nlohmann::ordered_json j;
    j["file"] = model.FileName;
    j["name"] = model.Name;
    j["epoch"] = model.Epoch;
    j["degree"] = model.Degree;
    j["valid_from"] = model.ValidFrom;
    j["valid_to"] = model.ValidTo;
    j["sha256"] = model.Sha256;
    return j;
}

std::string ModelDescription(const fullmodel::FieldModel& model) {
    return model.Name + ", " + model.FileName + ", epoch " + Epoch(model.Epoch) + ", degree " +
           std::to_string(model.Degree) + ", sha256 " + model.Sha256;
}

void ReportExtrapolated(const std::string& dateText, const fullmodel::FieldModel& model) {
    std::fflush(stdout); // after what is printed already, where both go to one terminal
    std::fprintf(stderr,
                 "norvane-calc: warning: extrapolated (the date %s lies outside the years of %s)\n",
                 dateText.c_str(), model.FileName.c_str());
}

void ReportOutsideHeights(const std::string& height, const fullmodel::FieldModel& model) {
    const ModelRanges* ranges = fullmodel::StatedRanges(model);
    if (ranges == nullptr)
        return;
    std::fflush(stdout); // after what is printed already, where both go to one terminal
    std::fprintf(stderr, "norvane-calc: warning: %s (%s; %s is stated for %s to %s km)\n",
                 kWarningOutsideHeights, height.c_str(), model.Name.c_str(),
                 PreciseText(ranges->LowestKm.value_or(0)).c_str(),
                 PreciseText(ranges->HighestKm.value_or(0)).c_str());
}

std::string FullPointText(const FullPoint& p, bool precise, char decimalSeparator) {
    std::string out;
    for (const Captioned& c : RecordValues(p)) {
        const std::string shown = c.Variation ? ListedVariationText(c.Value, decimalSeparator)
                                              : ListedComponentText(c.Value, decimalSeparator);
        char line[128];
        std::snprintf(line, sizeof line, "%-10s%12s", c.Caption, shown.c_str());
        out += line;
        if (precise) {
            char full[64];
            std::snprintf(full, sizeof full, "  %.17g", c.Value);
            out += full;
        }
        out += '\n';
    }
    return out;
}

std::string FullCsvValues(const FullPoint& p, bool precise) {
    std::string out = "0";
    for (const Captioned& c : RecordValues(p)) {
        out += ',';
        if (precise) {
            char full[64];
            std::snprintf(full, sizeof full, "%.17g", c.Value);
            out += full;
        } else {
            out += FormatFloat(c.Variation ? kVariationPattern : kComponentPattern, c.Value, '.');
        }
    }
    return out;
}

std::string FullElementsText(const FullPoint& p, const fullmodel::FieldModel& model,
                             char decimalSeparator) {
    std::vector<ElementLine> lines{{"Model", ModelDescription(model)}};
    for (ElementLine& line : ElementsLines(p.Result.Elements, decimalSeparator))
        lines.push_back(std::move(line));
    lines.push_back({"Uncertainty (1 sigma)", ""});
    if (!p.Result.Sigma) {
        lines.push_back({"sigma", "none published for this model"});
    } else {
        for (const SigmaColumn& c : SigmaValues(p.Result)) {
            std::string value = "undefined";
            if (c.Value) {
                value = FormatFloat(c.Angle ? "0.00" : "0", *c.Value, decimalSeparator) +
                        (c.Angle ? " deg" : " nT");
            }
            lines.push_back({c.Name, value});
        }
    }
    return LinesText(lines);
}

std::string SigmaColumns(const fullmodel::FullResult& r) {
    std::string out;
    for (const SigmaColumn& c : SigmaValues(r)) {
        out += ',';
        if (c.Value)
            out += FormatFloat(c.Angle ? kDegrees : kNanotesla, *c.Value, '.');
    }
    return out;
}

std::string EmptySigmaColumns() {
    return std::string(7, ',');
}

nlohmann::ordered_json FullResultJson(const FullPoint& p, const fullmodel::FieldModel& model) {
    nlohmann::ordered_json j;
    j["status"] = "0";
    for (const Captioned& c : RecordValues(p))
        j[c.Caption] = c.Value;
    const nlohmann::ordered_json elements = ResultJson("0", nullptr, &p.Result.Elements);
    for (const auto& [key, value] : elements.items())
        if (key != "status")
            j[key] = value;
    for (const SigmaColumn& c : SigmaValues(p.Result))
        j[c.Name] = c.Value ? nlohmann::ordered_json(*c.Value) : nlohmann::ordered_json();
    j["model"] = ModelJson(model);
    return j;
}

} // namespace norvane::calc
