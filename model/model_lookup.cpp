// model_lookup.cpp - which model file a run evaluates, and with which engine: the official models
// by name, the library's .MD tables, or a file by its path.
#include "model_lookup.h"

#include "model_path.h"
#include "model_ranges.h"
#include "text_compare.h"

#include <filesystem>

namespace norvane::model {
namespace {

constexpr int kFirstWmm = 2010, kLastWmm = 2025, kWmmhr = 2025;

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           EqualNoCase(text.substr(text.size() - ending.size()), ending);
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

const char* const kModelNames = "IGRF, WMM and WMMHR";

Engine EngineOfFile(std::string_view path) noexcept {
    return EndsWithNoCase(path, ".cof") || EndsWithNoCase(path, ".shc") ? Engine::FullDegree
                                                                        : Engine::Tables;
}

std::string FindModelFile(const std::string& given, const std::string& modelDirectory) {
    if (given.empty() || std::filesystem::path(given).has_parent_path() || Exists(given) ||
        modelDirectory.empty())
        return given;
    const std::string beside = modelDirectory + given;
    return Exists(beside) ? beside : given;
}

std::optional<ModelChoice> ChooseModel(const ModelRequest& request,
                                       const std::string& modelDirectory, std::string& error) {
    if (request.File) {
        ModelChoice choice{EngineOfFile(*request.File),
                           FindModelFile(*request.File, modelDirectory)};
        if (request.Tables && choice.Kind == Engine::FullDegree) {
            error = "--tables evaluates the library's .MD files only; " + *request.File +
                    " is an official coefficient file, evaluated at its full degree without "
                    "--tables";
            return std::nullopt;
        }
        return choice;
    }
    const std::string name = Upper(request.Name.value_or("IGRF"));
    if (name != "IGRF" && name != "WMM" && name != "WMMHR") {
        error = "unknown model '" + request.Name.value_or("") + "': the models are " + kModelNames;
        return std::nullopt;
    }
    if (modelDirectory.empty()) {
        error = "cannot tell the program's directory, where the model files are; name the file "
                "with --model-file";
        return std::nullopt;
    }
    const int given = request.Year - request.Year % 5;
    if (request.Tables) {
        if (name == "WMMHR") {
            error = "WMMHR has no .MD tables: it is evaluated at its full degree, without --tables";
            return std::nullopt;
        }
        int year = given;
        if (request.Year == 0) {
            year = request.DateYear;
            if (const ModelRanges* ranges = RangesOf(name))
                year = ModelYearFor(*ranges, year);
        }
        return ModelChoice{Engine::Tables, ModelPath(modelDirectory, name, std::to_string(year))};
    }
    if (name == "IGRF") {
        if (request.Year != 0) {
            error = "--year does not apply to IGRF: IGRF-14 (IGRF14.shc) holds 1900 to 2030 in "
                    "one file; --tables --year YEAR evaluates the library's IGRF tables of a year";
            return std::nullopt;
        }
        return ModelChoice{Engine::FullDegree, modelDirectory + "IGRF14.shc"};
    }
    if (name == "WMMHR") {
        if (request.Year != 0 && given != kWmmhr) {
            error = "--year " + std::to_string(request.Year) +
                    ": WMMHR is shipped for 2025 only (WMMHR2025.COF)";
            return std::nullopt;
        }
        return ModelChoice{Engine::FullDegree, modelDirectory + "WMMHR2025.COF"};
    }
    int year = request.Year != 0 ? given : request.DateYear - request.DateYear % 5;
    if (request.Year != 0 && (year < kFirstWmm || year > kLastWmm)) {
        error = "--year " + std::to_string(request.Year) +
                ": the WMM is shipped for 2010 to 2029 (WMM2010.COF ... WMM2025.COF)";
        return std::nullopt;
    }
    year = year < kFirstWmm ? kFirstWmm : year > kLastWmm ? kLastWmm : year;
    return ModelChoice{Engine::FullDegree, modelDirectory + "WMM" + std::to_string(year) + ".COF"};
}

} // namespace norvane::model
