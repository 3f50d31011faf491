// model_file_error.cpp - the error a coefficient file that does not read raises: its file and line.
#include "model_file_error.h"

namespace norvane::fullmodel {
namespace {

std::string Message(const std::string& file, int line, const std::string& reason) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

} // namespace

ModelFileError::ModelFileError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(Message(file, line, reason)), file_(file), line_(line), reason_(reason) {}

} // namespace norvane::fullmodel
