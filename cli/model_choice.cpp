// model_choice.cpp - the model file a run evaluates: --model-file, or the program directory's
// file of --model and --year.
#include "model_choice.h"

#include "date_arg.h"
#include "model_path.h"
#include "program_path.h"

namespace norvane::calc {

bool ResolveModelPath(Request& request, std::string& error) {
    std::string& path = request.ModelPath;
    if (request.ModelFile) {
        path = *request.ModelFile;
    } else if (ProgramDirectory().empty()) {
        error = "cannot tell the program's directory, where the model files are; name the file "
                "with --model-file";
        return false;
    } else {
        int year = request.ModelYear != 0 ? request.ModelYear : CurrentYear();
        year -= year % 5;
        path = ModelPath(ProgramDirectory(), request.ModelName, std::to_string(year));
    }
    if (path.empty() || path.size() > kMaxModelPath || path.find('\0') != std::string::npos) {
        error = "the model file path must hold 1 to 255 characters";
        return false;
    }
    return true;
}

} // namespace norvane::calc
