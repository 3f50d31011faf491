// full_model_overlay.cpp - the map's lines from an official coefficient file at its full degree:
// the node records the lines are drawn from, made by the full-degree engine.
#include "full_model_overlay.h"

#include "date_year.h"
#include "field_evaluator.h"
#include "model_open.h"
#include "real48.h"
#include "spherical_components.h"
#include "zelkor_status.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>

namespace norvane {

OverlayEngine FullModelEngine(const RegionalSettings& settings) {
    // The reading of the engine's file, made at its first use.
    struct Reading {
        std::mutex Mutex;
        bool Read = false;
        std::string Path;
        std::shared_ptr<const fullmodel::FieldEvaluator> Evaluator;
    };
    auto reading = std::make_shared<Reading>();
    return [settings, reading](const OverlayInput& input, const std::string& dateText) {
        std::shared_ptr<const fullmodel::FieldEvaluator> evaluator;
        {
            const std::lock_guard lock(reading->Mutex);
            if (!reading->Read || reading->Path != input.FullModelPath) {
                reading->Evaluator.reset();
                try {
                    reading->Evaluator = std::make_shared<const fullmodel::FieldEvaluator>(
                        fullmodel::OpenFieldModel(input.FullModelPath));
                } catch (const std::exception&) {
                }
                reading->Read = true;
                reading->Path = input.FullModelPath;
            }
            evaluator = reading->Evaluator;
        }
        return FullModelEngine(settings, evaluator)(input, dateText);
    };
}

OverlayEngine FullModelEngine(const RegionalSettings& settings,
                              std::shared_ptr<const fullmodel::FieldEvaluator> evaluator) {
    return [settings, evaluator](const OverlayInput& input, const std::string& dateText) {
        const auto year = fullmodel::YearOfDateText(dateText, settings, 2000);
        const double metres = static_cast<double>(Widen(input.Elevation)) * 1000.0;
        return gis::EvaluatorFactory([evaluator, year, metres]() -> gis::NodeEvaluator {
            return [evaluator, year, metres](Real48 latitude, Real48 longitude) {
                TFieldResult r{};
                r.Status = !evaluator ? kStatusUnreadable : !year ? kStatusBadDate : kStatusOk;
                if (r.Status != kStatusOk)
                    return r;
                const double lat = static_cast<double>(Widen(latitude));
                const fullmodel::FieldVectors v =
                    evaluator->At({lat, static_cast<double>(Widen(longitude)), metres, *year});
                const fullmodel::SphericalField s = fullmodel::SphericalComponents(v, lat, metres);
                r.Variation = Store(std::atan2(v.Y, v.X) * 180.0 / std::numbers::pi);
                r.BR = Store(s.Radial);
                r.BTheta = Store(s.Theta);
                r.BPhi = Store(v.Y);
                r.BX = Store(v.X);
                r.BY = Store(v.Y);
                r.BZ = Store(v.Z);
                return r;
            };
        });
    };
}

} // namespace norvane
