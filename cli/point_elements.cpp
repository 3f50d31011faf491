// point_elements.cpp - the field elements of one requested point: its record and a second call.
#include "point_elements.h"

namespace norvane::calc {

ElementsOutcome PointElements(const TFieldResult& first, const CallArgs& args,
                              const RegionalSettings& settings, int currentYear,
                              ModelCallState* state) {
    return CompleteElements(first, args, settings, currentYear,
                            [state](const CallArgs& later) { return CallField(later, state); });
}

} // namespace norvane::calc
