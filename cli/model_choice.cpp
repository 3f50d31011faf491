// model_choice.cpp - the model file a run evaluates: --model-file, or the program directory's
// file of --model and --year.
#include "model_choice.h"

#include "calendar.h"
#include "date_arg.h"
#include "model_path.h"
#include "model_ranges.h"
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
        int year = request.ModelYear;
        if (year != 0) {
            year -= year % 5;
        } else {
            // The year of the run's date (today when none is given), within the shipped files.
            const RegionalSettings& s = request.Settings;
            const auto day =
                ReadDate(request.DateText, s.ShortDateFormat, s.DateSeparator, CurrentYear());
            year = day ? DateOfDayNumber(*day).Year : CurrentYear();
            if (const ModelRanges* model = RangesOf(request.ModelName))
                year = ModelYearFor(*model, year);
            else
                year -= year % 5;
        }
        path = ModelPath(ProgramDirectory(), request.ModelName, std::to_string(year));
    }
    if (path.empty() || path.size() > kMaxModelPath || path.find('\0') != std::string::npos) {
        error = "the model file path must hold 1 to 255 characters";
        return false;
    }
    return true;
}

} // namespace norvane::calc
