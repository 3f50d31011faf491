// model_open.cpp - opens an official coefficient file (.COF or .shc) as a model to evaluate.
#include "model_open.h"

#include "cof_reader.h"
#include "model_file_error.h"
#include "sha256.h"
#include "shc_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace norvane::fullmodel {
namespace {

// Coefficient files are small (WMMHR2025.COF: 0.6 MB); anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::shared_ptr<const FieldModel> FieldModelFromText(std::string_view text,
                                                     const std::string& fileName) {
    const std::string ending = Lowered(std::filesystem::path(fileName).extension().string());
    FieldModel model;
    if (ending == ".cof")
        model = ParseCof(text, fileName);
    else if (ending == ".shc")
        model = ParseShc(text, fileName);
    else
        throw ModelFileError(fileName, 0,
                             "not a coefficient file: the name must end in .COF or .shc");
    model.Sha256 = Sha256Hex(text);
    model.Uncertainty = PublishedErrorModel(model.Name);
    return std::make_shared<const FieldModel>(std::move(model));
}

std::shared_ptr<const FieldModel> OpenFieldModel(const std::string& path) {
    const std::string fileName = std::filesystem::path(path).filename().string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw ModelFileError(path, 0, "no such coefficient file");
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes)
        throw ModelFileError(path, 0, "too large for a coefficient file");
    // Read whole into one buffer of the file's size: the readers then work on views of it.
    // The buffer is not cleared first: the read fills it.
    const auto length = static_cast<std::size_t>(size);
    const std::unique_ptr<char[]> bytes(new char[length]);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    bool read = in != nullptr;
    if (read) {
        read = std::fread(bytes.get(), 1, length, in) == length && std::fgetc(in) == EOF &&
               !std::ferror(in);
        std::fclose(in);
    }
    if (!read)
        throw ModelFileError(path, 0, "cannot be read");
    try {
        return FieldModelFromText(std::string_view(bytes.get(), length), fileName);
    } catch (const ModelFileError& e) {
        // Name the file as the caller gave it.
        throw ModelFileError(path, e.Line(), e.Reason());
    }
}

std::string ModelLabel(const FieldModel& model) {
    char epoch[32];
    std::snprintf(epoch, sizeof epoch, "%.1f", model.Epoch);
    return model.Name + " (" + model.FileName + ", epoch " + epoch + ")";
}

} // namespace norvane::fullmodel
