// model_file_error.h - the error a coefficient file that does not read raises: its file and line.
#pragma once

#include <stdexcept>
#include <string>

namespace norvane::fullmodel {

// what() reads "FILE:LINE: REASON" (or "FILE: REASON" when no line applies, Line() == 0).
class ModelFileError : public std::runtime_error {
  public:
    ModelFileError(const std::string& file, int line, const std::string& reason);
    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    const std::string& Reason() const { return reason_; }

  private:
    std::string file_;
    int line_;
    std::string reason_;
};

} // namespace norvane::fullmodel
