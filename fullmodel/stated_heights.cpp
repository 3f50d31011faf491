// stated_heights.cpp - the heights a full model's file is stated for, and whether a height lies
// outside them.
#include "stated_heights.h"

#include "text_compare.h"

#include <string_view>

namespace norvane::fullmodel {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && EqualNoCase(text.substr(0, start.size()), start);
}

} // namespace

const ModelRanges* StatedRanges(const FieldModel& model) noexcept {
    // WMMHR, the WMM at high resolution, is taken as stated for the WMM's heights.
    if (model.Format == ModelFormat::Cof && StartsWithNoCase(model.Name, "WMM"))
        return RangesOf("WMM");
    if (StartsWithNoCase(model.Name, "IGRF"))
        return RangesOf("IGRF");
    return nullptr;
}

bool IsOutsideStatedHeights(const FieldModel& model, double heightMetres) noexcept {
    const ModelRanges* ranges = StatedRanges(model);
    return ranges != nullptr && OutsideHeightRange(*ranges, heightMetres / 1000.0L);
}

} // namespace norvane::fullmodel
