// full_model_mode.cpp - the grid and the isogonic lines from an official coefficient file at its
// full degree.
#include "full_model_mode.h"

#include "date_arg.h"
#include "exit_status.h"
#include "field_elements.h"
#include "model_file_error.h"
#include "model_open.h"
#include "output.h"
#include "stated_heights.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace norvane::calc {

int RunFullModel(const Request& r) {
    try {
        const auto model = fullmodel::OpenFieldModel(*r.Coefficients);
        if (r.Uncertainty && !model->Uncertainty)
            return UsageError("--uncertainty: " + model->Name + " (" + model->FileName +
                              ") publishes no error model");
        const fullmodel::FieldEvaluator evaluator(model);
        switch (r.Which) {
        case Mode::Grid:
            return RunFullGrid(r, evaluator);
        case Mode::Isogonic:
            return RunFullIsogonic(r, evaluator);
        default: // the chart modes open the file themselves
            break;
        }
        return kExitUsage;
    } catch (const fullmodel::ModelFileError& e) {
        return Failed(std::string("coefficient file ") + e.what());
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

} // namespace norvane::calc
