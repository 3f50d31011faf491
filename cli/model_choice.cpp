// model_choice.cpp - the model a run evaluates and its engine: --model, --year, --model-file (or
// --coefficients) and --tables, resolved by model::ChooseModel.
#include "model_choice.h"

#include "calendar.h"
#include "date_arg.h"
#include "model_path.h"
#include "program_path.h"

namespace norvane::calc {

bool ResolveModel(Request& r, std::string& error) {
    const RegionalSettings& s = r.Settings;
    const auto day = ReadDate(r.DateText, s.ShortDateFormat, s.DateSeparator, CurrentYear());
    model::ModelRequest ask;
    ask.Name = r.ModelName;
    ask.Year = r.ModelYear;
    ask.File = r.ModelFile;
    ask.Tables = r.Tables;
    ask.DateYear = day ? DateOfDayNumber(*day).Year : CurrentYear();
    const auto choice = model::ChooseModel(ask, ProgramDirectory(), error);
    if (!choice)
        return false;
    r.Model = *choice;
    const bool chart = r.Which == Mode::Contours || r.Which == Mode::Poles ||
                       r.Which == Mode::Zones || r.Which == Mode::Series;
    if (chart && r.HeightRef == HeightReference::MeanSeaLevel) {
        error = "--height-ref msl: the charts take heights above the ellipsoid only";
        return false;
    }
    if (choice->Kind == model::Engine::FullDegree) {
        r.Coefficients = choice->Path;
        return true;
    }
    r.ModelPath = choice->Path;
    const std::string& path = r.ModelPath;
    if (path.empty() || path.size() > kMaxModelPath || path.find('\0') != std::string::npos) {
        error = "the model file path must hold 1 to 255 characters";
        return false;
    }
    if (r.Uncertainty) {
        error = "--uncertainty needs an official model at its full degree (not the tables)";
        return false;
    }
    const bool plainHeights =
        r.HeightRef == HeightReference::Ellipsoid && r.ElevUnit == ElevationUnit::Kilometres;
    if (!plainHeights && r.Which != Mode::Point && r.Which != Mode::Batch &&
        r.Which != Mode::Grid && r.Which != Mode::Isogonic) {
        error = "--height-ref and --elev-unit apply to the tables with one point, --batch, --grid "
                "and --isogonic only";
        return false;
    }
    return true;
}

} // namespace norvane::calc
