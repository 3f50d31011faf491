// model_output.h - what norvane-calc writes of a model and of a point's evaluation beyond the
// library's record: the model's name, the values of the full-degree engine, their CSV columns
// and JSON, the uncertainty, and the warnings told on standard error.
#pragma once

#include "magnetic_model.h"

#include "json_line.h"

#include "request.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace norvane::calc {

// The model as outputs name it: "file", "name", "epoch", "degree", "valid_from", "valid_to",
// "sha256".
nlohmann::ordered_json ModelJson(const model::ModelIdentity& model);

// "WMMHR-2025, WMMHR2025.COF, epoch 2025.0, degree 133, sha256 ..." for listings and metadata.
std::string ModelDescription(const model::ModelIdentity& model);

// Tells on standard error that the date lies outside the model's years, after what is printed
// already: "norvane-calc: warning: extrapolated (the date DATE lies outside the five years of
// PATH)" for the tables, "(... outside the years of FILE)" for a file at full degree.
void ReportExtrapolated(const std::string& dateText, const model::ModelIdentity& model);

// Tells on standard error that the height lies outside those the model is stated for (ranges,
// when it states them): "norvane-calc: warning: outside the model's height range (HEIGHT; NAME
// is stated for -1 to 850 km)", after what is printed already; NAME the model family for the
// tables ("WMM"), the file's model for the full degree ("WMM-2025"). height: the height as the
// message gives it ("2000 km").
void ReportOutsideHeights(const std::string& height, const model::ModelIdentity& model,
                          const ModelRanges* ranges);

// The seven values under the record's captions (Variation, B_r, BTheta, B_Phi, Bx, By, Bz), as
// one point prints the library's record; precise adds them to 17 digits.
std::string ValuesText(const model::RecordValues& v, bool precise, char decimalSeparator);

// The CSV line of a point: "0" and the same seven values, as the batch writes a record.
std::string CsvValues(const model::RecordValues& v, bool precise);
void AppendCsvValues(std::string& out, const model::RecordValues& v, bool precise);

// The element listing with the model's line first and its sigmas last.
std::string ModelElementsText(const model::PointResult& p, const model::ModelIdentity& model,
                              char decimalSeparator);

// The sigma columns after the element columns: their names, their values (empty where the model
// publishes none) and a failed line's empty ones.
extern const char* const kSigmaHeader;
std::string SigmaColumns(const std::optional<fullmodel::Sigmas>& sigma);
void AppendSigmaColumns(std::string& out, const std::optional<fullmodel::Sigmas>& sigma);
std::string EmptySigmaColumns();

// One JSON object: "status" "0", the seven values under the record's captions, the elements
// under the batch's column names, sigma_D ... sigma_F (null without an error model) and
// "model".
nlohmann::ordered_json ModelResultJson(const model::PointResult& p,
                                       const model::ModelIdentity& model);

// ModelJson's text, as JsonLine writes it.
std::string ModelJsonText(const model::ModelIdentity& model);

// The same members written into an open JSON line, byte for byte ModelResultJson's text, with
// the model's as ModelJsonText wrote it.
void AddModelResultMembers(JsonLine& line, const model::PointResult& p, std::string_view modelJson);

// What made a file, under the same keys whatever the engine and the format (the items of a
// GeoTIFF, a GeoPackage's metadata, a GeoJSON's members): NORVANE_MODEL (its name),
// NORVANE_MODEL_FILE, NORVANE_MODEL_EPOCH, NORVANE_MODEL_DEGREE, NORVANE_MODEL_SHA256,
// NORVANE_DATE (ISO 8601: the day, or for a model at full degree the date and time as given in
// ISO 8601), NORVANE_DECIMAL_YEAR, NORVANE_ELEVATION (with its unit), NORVANE_ELEVATION_KM
// (above the ellipsoid, or as given above sea level), NORVANE_HEIGHT_REFERENCE and, when there
// are any, NORVANE_WARNINGS.
struct Provenance {
    const model::ModelIdentity* Model = nullptr;
    model::ModelDate Date;
    std::string DateGiven; // the date as given, or empty
    long double Elevation = 0;
    ElevationUnit Unit = ElevationUnit::Kilometres;
    bool SeaLevel = false;
    std::vector<std::string> Warnings;
};
std::map<std::string, std::string> ProvenanceMetadata(const Provenance& p,
                                                      const RegionalSettings& settings);

// Tells on standard error, after what is printed already, what a run's values come from:
// "norvane-calc: model NAME, FILE, epoch E, degree N, sha256 ...; date ISO; elevation V UNIT
// above REFERENCE" (date empty: "date of each line").
void ReportProvenance(const model::ModelIdentity& model, const std::string& isoDate,
                      long double elevation, ElevationUnit unit, bool seaLevel);

// The ISO 8601 day of a date: the tables' day (DayText, read by settings), or the UTC day that
// holds a full model's instant; empty when it reads as no day.
std::string IsoDay(const model::ModelDate& date, model::Engine engine,
                   const RegionalSettings& settings);

// The date a point was evaluated at, in ISO 8601: a model at full degree keeps an ISO date as
// given (with its time, if any); otherwise the day (IsoDay).
std::string EvaluatedDate(const model::ModelDate& date, std::string_view given,
                          model::Engine engine, const RegionalSettings& settings);

// A JSON line's provenance after its "model": "date" (EvaluatedDate) and "elevation" as given,
// {"value":V,"unit":"km"|"m"|"ft","reference":"ellipsoid"|"msl"}.
struct PointProvenance {
    std::string Date;
    double Elevation = 0;
    ElevationUnit Unit = ElevationUnit::Kilometres;
    bool SeaLevel = false;
};
void AddProvenanceMembers(JsonLine& line, const PointProvenance& p);
// "elevation" alone (a series' date is its own column).
void AddElevationMember(JsonLine& line, double value, ElevationUnit unit, bool seaLevel);

} // namespace norvane::calc
