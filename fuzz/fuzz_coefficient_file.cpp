// fuzz_coefficient_file.cpp - the readers of the official coefficient files (.COF, .shc) on any
// text: each either refuses it with a ModelFileError or gives a model that evaluates.
#include "field_evaluator.h"
#include "model_file_error.h"
#include "model_open.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the format, the rest is the file's text.
    const std::string name = (data[0] & 1) != 0 ? "fuzz.shc" : "fuzz.COF";
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const auto model = norvane::fullmodel::FieldModelFromText(text, name);
        const norvane::fullmodel::FieldEvaluator evaluator(model);
        volatile double sink = evaluator.At({45, -73, 0, model->ValidFrom + 1}).X;
        sink = evaluator.Row(-30, 1000, model->ValidTo + 3).At(170).ZDot;
        (void)sink;
    } catch (const norvane::fullmodel::ModelFileError&) {
    }
    return 0;
}
