// model_lookup.h - which model file a run evaluates, and with which engine: the official models
// by name, the library's .MD tables, or a file by its path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvane::model {

// The engine that evaluates a model file: the library's .MD tables (degree 12, the records
// ZELKORC gives), or an official .COF or .shc file at its full degree.
enum class Engine { Tables, FullDegree };

// What a caller asks for. Without Name and File the model is IGRF.
struct ModelRequest {
    std::optional<std::string> Name; // IGRF, WMM or WMMHR, in any letter case
    int Year = 0;                    // a model year (--year); 0: none given
    std::optional<std::string> File; // a file (--model-file, --coefficients)
    bool Tables = false;             // the library's .MD tables instead of the official file
    // The year of the date evaluated, for the WMM's epoch and the tables' file when Year is 0.
    int DateYear = 0;
};

struct ModelChoice {
    Engine Kind = Engine::FullDegree;
    std::string Path;
};

// The known model names, as messages list them: "IGRF, WMM and WMMHR".
extern const char* const kModelNames;

// The engine of a file by its name's ending: .COF and .shc (any letter case) the full degree,
// anything else the library's tables (which read .MD files, and say so when a file is not one).
Engine EngineOfFile(std::string_view path) noexcept;

// A file named without a directory: in the working directory when it is there, else beside the
// program (modelDirectory) when it is there; a path with a directory, or a name found in neither
// place, as given.
std::string FindModelFile(const std::string& given, const std::string& modelDirectory);

// The model a request names, its files in modelDirectory (the program's directory, ending in
// "/"):
// - File: that file (FindModelFile), its engine by its ending; Tables with a .COF or .shc file
//   is refused.
// - Name without Tables: IGRF the IGRF-14 file IGRF14.shc (1900 to 2030; a Year is refused),
//   WMM the WMMyyyy.COF of Year, or of the DateYear, rounded down to a multiple of 5 within
//   2010 to 2025, WMMHR WMMHR2025.COF (a Year other than 2025 to 2029 is refused).
// - Name with Tables: NAMEyyyy.MD of Year, or of the DateYear, as the library's files are
//   chosen (rounded down to a multiple of 5; without Year within the model's shipped years);
//   WMMHR has no tables.
// Nothing, with a one-line reason in error, when the name is unknown (the reason lists the known
// ones), a combination is refused, or no model directory is known where one is needed.
std::optional<ModelChoice> ChooseModel(const ModelRequest& request,
                                       const std::string& modelDirectory, std::string& error);

} // namespace norvane::model
