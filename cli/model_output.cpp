// model_output.cpp - what norvane-calc writes of a model and of a point's evaluation beyond the
// library's record: the model's name, the values of the full-degree engine, their CSV columns
// and JSON, the uncertainty, and the warnings told on standard error.
#include "model_output.h"

#include "calendar.h"
#include "date_arg.h"
#include "date_text.h"
#include "elements_output.h"
#include "elements_text.h"
#include "format_float.h"
#include "height_input.h"
#include "output.h"
#include "result_text.h"
#include "run_warnings.h"
#include "series_steps.h"
#include "value_columns.h"

#include <array>
#include <cstdio>
#include <optional>

namespace norvane::calc {
namespace {

constexpr NumberPattern kVariationNumbers = ReadNumberPattern(kVariationPattern);
constexpr NumberPattern kComponentNumbers = ReadNumberPattern(kComponentPattern);

struct Captioned {
    const char* Caption;
    double Value;
    bool Variation;
};

std::array<Captioned, 7> Captions(const model::RecordValues& v) {
    return {{{"Variation", v.Variation, true},
             {"B_r", v.BR, false},
             {"BTheta", v.BTheta, false},
             {"B_Phi", v.BPhi, false},
             {"Bx", v.BX, false},
             {"By", v.BY, false},
             {"Bz", v.BZ, false}}};
}

std::array<ValueColumn, 7> SigmaValues(const std::optional<fullmodel::Sigmas>& s) {
    const auto v = [&](double fullmodel::Sigmas::*m) {
        return s ? std::optional<double>((*s).*m) : std::nullopt;
    };
    return {{{"sigma_D", true, s ? s->D : std::nullopt},
             {"sigma_I", true, v(&fullmodel::Sigmas::I)},
             {"sigma_H", false, v(&fullmodel::Sigmas::H)},
             {"sigma_X", false, v(&fullmodel::Sigmas::X)},
             {"sigma_Y", false, v(&fullmodel::Sigmas::Y)},
             {"sigma_Z", false, v(&fullmodel::Sigmas::Z)},
             {"sigma_F", false, v(&fullmodel::Sigmas::F)}}};
}

std::string Epoch(double epoch) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", epoch);
    return text;
}

} // namespace

const char* const kSigmaHeader = ",sigma_D,sigma_I,sigma_H,sigma_X,sigma_Y,sigma_Z,sigma_F";

nlohmann::ordered_json ModelJson(const model::ModelIdentity& model) {
    nlohmann::ordered_json j;
    j["file"] = model.File;
    j["name"] = model.Name;
    j["epoch"] = model.Epoch;
    j["degree"] = model.Degree;
    j["valid_from"] = model.ValidFrom;
    j["valid_to"] = model.ValidTo;
    j["sha256"] = model.Sha256;
    return j;
}

std::string ModelDescription(const model::ModelIdentity& model) {
    return model.Name + ", " + model.File + ", epoch " + Epoch(model.Epoch) + ", degree " +
           std::to_string(model.Degree) + ", sha256 " + model.Sha256;
}

void ReportExtrapolated(const std::string& dateText, const model::ModelIdentity& model) {
    std::fflush(stdout); // after what is printed already, where both go to one terminal
    if (model.Kind == model::Engine::Tables)
        std::fprintf(stderr,
                     "norvane-calc: warning: extrapolated (the date %s lies outside the five years "
                     "of %s)\n",
                     dateText.c_str(), model.Path.c_str());
    else
        std::fprintf(stderr,
                     "norvane-calc: warning: extrapolated (the date %s lies outside the years of "
                     "%s)\n",
                     dateText.c_str(), model.File.c_str());
}

void ReportOutsideHeights(const std::string& height, const model::ModelIdentity& model,
                          const ModelRanges* ranges) {
    if (ranges == nullptr)
        return;
    const std::string name =
        model.Kind == model::Engine::Tables ? std::string(ranges->Name) : model.Name;
    std::fflush(stdout); // after what is printed already, where both go to one terminal
    std::fprintf(stderr, "norvane-calc: warning: %s (%s; %s is stated for %s to %s km)\n",
                 kWarningOutsideHeights, height.c_str(), name.c_str(),
                 PreciseText(ranges->LowestKm.value_or(0)).c_str(),
                 PreciseText(ranges->HighestKm.value_or(0)).c_str());
}

std::string ValuesText(const model::RecordValues& v, bool precise, char decimalSeparator) {
    std::string out;
    for (const Captioned& c : Captions(v)) {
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

std::string CsvValues(const model::RecordValues& v, bool precise) {
    std::string out;
    AppendCsvValues(out, v, precise);
    return out;
}

void AppendCsvValues(std::string& out, const model::RecordValues& v, bool precise) {
    out += '0';
    for (const Captioned& c : Captions(v)) {
        out += ',';
        if (precise) {
            char full[64];
            std::snprintf(full, sizeof full, "%.17g", c.Value);
            out += full;
        } else {
            AppendFormatted(out, c.Variation ? kVariationNumbers : kComponentNumbers, c.Value, '.');
        }
    }
}

std::string ModelElementsText(const model::PointResult& p, const model::ModelIdentity& model,
                              char decimalSeparator) {
    std::vector<ElementLine> lines{{"Model", ModelDescription(model)}};
    for (ElementLine& line : ElementsLines(*p.Elements, decimalSeparator))
        lines.push_back(std::move(line));
    lines.push_back({"Uncertainty (1 sigma)", ""});
    if (!p.Sigma) {
        lines.push_back({"sigma", "none published for this model"});
    } else {
        for (const ValueColumn& c : SigmaValues(p.Sigma)) {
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

std::string SigmaColumns(const std::optional<fullmodel::Sigmas>& sigma) {
    std::string out;
    AppendSigmaColumns(out, sigma);
    return out;
}

void AppendSigmaColumns(std::string& out, const std::optional<fullmodel::Sigmas>& sigma) {
    AppendValueColumns(out, SigmaValues(sigma));
}

std::string EmptySigmaColumns() {
    return std::string(7, ',');
}

nlohmann::ordered_json ModelResultJson(const model::PointResult& p,
                                       const model::ModelIdentity& model) {
    nlohmann::ordered_json j;
    j["status"] = "0";
    for (const Captioned& c : Captions(p.Values))
        j[c.Caption] = c.Value;
    const nlohmann::ordered_json elements = ResultJson("0", nullptr, &*p.Elements);
    for (const auto& [key, value] : elements.items())
        if (key != "status")
            j[key] = value;
    AddValueMembers(j, SigmaValues(p.Sigma));
    j["model"] = ModelJson(model);
    return j;
}

std::string ModelJsonText(const model::ModelIdentity& model) {
    std::string text;
    JsonLine(text)
        .Open()
        .String("file", model.File)
        .String("name", model.Name)
        .Number("epoch", model.Epoch)
        .Whole("degree", model.Degree)
        .Number("valid_from", model.ValidFrom)
        .Number("valid_to", model.ValidTo)
        .String("sha256", model.Sha256)
        .Close();
    return text;
}

void AddModelResultMembers(JsonLine& line, const model::PointResult& p,
                           std::string_view modelJson) {
    line.String("status", "0");
    for (const Captioned& c : Captions(p.Values))
        line.Number(c.Caption, c.Value);
    AddElementMembers(line, *p.Elements);
    AddValueMembers(line, SigmaValues(p.Sigma));
    line.Raw("model", modelJson);
}

void ReportProvenance(const model::ModelIdentity& model, const std::string& isoDate,
                      long double elevation, ElevationUnit unit, bool seaLevel) {
    std::fflush(stdout); // after what is printed already, where both go to one terminal
    const std::string elevationText = isoDate.empty()
                                          ? std::string("elev in ") + ElevationUnitText(unit)
                                          : PreciseText(elevation) + " " + ElevationUnitText(unit);
    std::fprintf(stderr, "norvane-calc: model %s; date %s; elevation %s above %s\n",
                 ModelDescription(model).c_str(),
                 isoDate.empty() ? "of each line" : isoDate.c_str(), elevationText.c_str(),
                 seaLevel ? "mean sea level (EGM96)" : "the ellipsoid");
}

std::string IsoDay(const model::ModelDate& date, model::Engine engine,
                   const RegionalSettings& settings) {
    std::optional<CivilDate> day;
    if (engine == model::Engine::FullDegree && date.Year != 0) {
        day = DayOfDecimalYear(date.Year);
    } else if (const auto number = ReadDate(date.DayText, settings.ShortDateFormat,
                                            settings.DateSeparator, CurrentYear())) {
        day = DateOfDayNumber(*number);
    }
    if (!day)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day->Year, day->Month, day->Day);
    return text;
}

std::string EvaluatedDate(const model::ModelDate& date, std::string_view given,
                          model::Engine engine, const RegionalSettings& settings) {
    const bool isoGiven = given.size() >= 10 && given[4] == '-' && given[7] == '-';
    if (engine == model::Engine::FullDegree && isoGiven)
        return std::string(given);
    return IsoDay(date, engine, settings);
}

void AddElevationMember(JsonLine& line, double value, ElevationUnit unit, bool seaLevel) {
    line.Open("elevation")
        .Number("value", value)
        .String("unit", ElevationUnitText(unit))
        .String("reference", seaLevel ? "msl" : "ellipsoid")
        .Close();
}

void AddProvenanceMembers(JsonLine& line, const PointProvenance& p) {
    line.String("date", p.Date);
    AddElevationMember(line, p.Elevation, p.Unit, p.SeaLevel);
}

std::map<std::string, std::string> ProvenanceMetadata(const Provenance& p,
                                                      const RegionalSettings& settings) {
    const model::ModelIdentity& id = *p.Model;
    char epoch[32];
    std::snprintf(epoch, sizeof epoch, "%.1f", id.Epoch);
    char year[32];
    std::snprintf(year, sizeof year, "%.10g", p.Date.Year);
    std::map<std::string, std::string> metadata{
        {"NORVANE_MODEL", id.Name},
        {"NORVANE_MODEL_FILE", id.File},
        {"NORVANE_MODEL_EPOCH", epoch},
        {"NORVANE_MODEL_DEGREE", std::to_string(id.Degree)},
        {"NORVANE_MODEL_SHA256", id.Sha256},
        {"NORVANE_DATE", EvaluatedDate(p.Date, p.DateGiven, id.Kind, settings)},
        {"NORVANE_DECIMAL_YEAR", year},
        {"NORVANE_ELEVATION", PreciseText(p.Elevation) + " " + ElevationUnitText(p.Unit)},
        {"NORVANE_ELEVATION_KM", PreciseText(EllipsoidHeights(p.Unit)()->Km(0, 0, p.Elevation))},
        {"NORVANE_HEIGHT_REFERENCE", p.SeaLevel ? "mean sea level (EGM96)" : "WGS84 ellipsoid"}};
    if (!p.Warnings.empty())
        metadata["NORVANE_WARNINGS"] = JoinedWarnings(p.Warnings);
    return metadata;
}

} // namespace norvane::calc
