// point_elements.cpp - the field elements of one requested point: its record and a second call.
#include "point_elements.h"

namespace norvane::calc {

ElementsOutcome PointElements(const TFieldResult& first, const FieldRequest& request,
                              const RegionalSettings& settings, int currentYear,
                              ModelCallState* state) {
    const ElementsPoint point{request.DateText, static_cast<double>(request.Latitude),
                              static_cast<double>(request.Longitude), request.ModelPath};
    return CompleteElements(first, point, settings, currentYear,
                            [&request, state](const std::string& date) {
                                FieldRequest later = request;
                                later.DateText = date;
                                TFieldResult failed{};
                                failed.Status = '9'; // an argument that does not fit
                                return CallField(later, state).value_or(failed);
                            });
}

} // namespace norvane::calc
