// full_model_output.h - a full model's results as norvane-calc writes them: the captioned
// values, the element listing, the CSV columns and JSON, each with the model's uncertainty and
// its name.
#pragma once

#include "field_model.h"
#include "full_elements.h"
#include "spherical_components.h"

#include <nlohmann/json.hpp>

#include <string>

namespace norvane::calc {

// One evaluated point: the elements and sigmas, and the field in the record's frames.
struct FullPoint {
    fullmodel::FullResult Result;
    fullmodel::SphericalField Spherical;
};

// True when every value of the point is a finite number (fullmodel::IsFinite, and the
// geocentric components); a point that is not is reported as failed, status "9".
bool HasFiniteValues(const FullPoint& p);

// The model as outputs name it: "file", "name", "epoch", "degree", "valid_from", "valid_to",
// "sha256".
nlohmann::ordered_json ModelJson(const fullmodel::FieldModel& model);

// "WMMHR-2025, WMMHR2025.COF, epoch 2025.0, degree 133, sha256 ..." for listings and metadata.
std::string ModelDescription(const fullmodel::FieldModel& model);

// Tells on standard error that the date lies outside the model's years: "norvane-calc: warning:
// extrapolated (the date DATE lies outside the years of FILE)", after what is printed already.
void ReportExtrapolated(const std::string& dateText, const fullmodel::FieldModel& model);

// Tells on standard error that the height lies outside those the model is stated for:
// "norvane-calc: warning: outside the model's height range (HEIGHT; NAME is stated for -1 to
// 850 km)", after what is printed already. height: the height as the message gives it ("2000
// km").
void ReportOutsideHeights(const std::string& height, const fullmodel::FieldModel& model);

// The seven values under the record's captions (Variation, B_r, BTheta, B_Phi, Bx, By, Bz), as
// one point prints them for the library's record.
std::string FullPointText(const FullPoint& p, bool precise, char decimalSeparator);

// The CSV line of a point: "0" and the same seven values, as the batch writes a record.
std::string FullCsvValues(const FullPoint& p, bool precise);

// The element listing with the model's line first and its sigmas last.
std::string FullElementsText(const FullPoint& p, const fullmodel::FieldModel& model,
                             char decimalSeparator);

// The sigma columns after the element columns: their names, their values (empty where the model
// publishes none) and a failed line's empty ones.
extern const char* const kSigmaHeader;
std::string SigmaColumns(const fullmodel::FullResult& r);
std::string EmptySigmaColumns();

// One JSON object: "status" "0", the seven values under the record's captions, the elements
// under the batch's column names, sigma_D ... sigma_F (null without an error model) and
// "model".
nlohmann::ordered_json FullResultJson(const FullPoint& p, const fullmodel::FieldModel& model);

} // namespace norvane::calc
