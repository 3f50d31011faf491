// degree_one.h - an official file's degree-1 coefficients at a time: the dipole the geomagnetic
// poles are placed by.
#pragma once

#include "field_model.h"

namespace norvane::fullmodel {

// g(1,0), g(1,1) and h(1,1) in nT.
struct DegreeOne {
    double G10 = 0, G11 = 0, H11 = 0;
};

// The coefficients at the decimal year, from the file's segment there with its rate.
DegreeOne DegreeOneAt(const FieldModel& model, double year);

} // namespace norvane::fullmodel
