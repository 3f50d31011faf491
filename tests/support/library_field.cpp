// library_field.cpp - the library's model call for the chart tests.
#include "library_field.h"

#include "date_text.h"
#include "grid_layout.h"
#include "model_call.h"
#include "real48.h"

#include <cstring>
#include <stdexcept>

namespace norvane::test_field {

std::string LibraryDate(int year, int month, int day) {
    const RegionalSettings& settings = LibrarySettings();
    return WriteDate(year, month, day, OrderOf(settings.ShortDateFormat), settings.DateSeparator);
}

std::string ModelFile(const std::string& name) {
    return std::string(NORVANE_MODELS_DIR) + "/" + name + ".MD";
}

TFieldResult CallAt(ModelCallState& state, const std::string& modelPath,
                    const std::string& dateText, double latitude, double longitude) {
    TDateArg date{};
    TModelArg path{};
    std::memcpy(date.Text, dateText.data(), dateText.size());
    std::memcpy(path.Text, modelPath.data(), modelPath.size());
    TFieldResult result;
    RunModelCall(state, result, date, Store(latitude), Store(gis::WrappedLongitude(longitude)),
                 Store(0.0L), path);
    return result;
}

gis::EvaluatorFactory Evaluators(const std::string& modelPath, const std::string& dateText) {
    return [modelPath, dateText]() -> gis::NodeEvaluator {
        auto state = std::make_shared<ModelCallState>();
        return [state, modelPath, dateText](Real48 latitude, Real48 longitude) {
            return CallAt(*state, modelPath, dateText, static_cast<double>(Widen(latitude)),
                          static_cast<double>(Widen(longitude)));
        };
    };
}

HorizontalFieldAt HorizontalOf(const std::string& modelPath, const std::string& dateText) {
    auto state = std::make_shared<ModelCallState>();
    return [state, modelPath, dateText](double latitude,
                                        double longitude) -> std::optional<HorizontalField> {
        const TFieldResult r = CallAt(*state, modelPath, dateText, latitude, longitude);
        if (r.Status != '0')
            return std::nullopt;
        return HorizontalField{static_cast<double>(Widen(r.BX)), static_cast<double>(Widen(r.BY))};
    };
}

DipoleCoefficients DipoleOf(const std::string& modelPath, const std::string& dateText) {
    ModelCallState state;
    if (CallAt(state, modelPath, dateText, 0, 0).Status != '0' || !state.HasTimed)
        throw std::runtime_error("the model call failed for " + modelPath);
    return {state.Timed.Gt[1][0], state.Timed.Gt[1][1], state.Timed.Ht[1][1]};
}

} // namespace norvane::test_field
