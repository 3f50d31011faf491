// degree_trig.h - the sine and cosine of an angle in degrees, the same bits on every machine.
#pragma once

namespace norvane::fullmodel {

// sin and cos of x degrees: x reduced exactly to within 45 degrees of a multiple of 90 (so that
// the multiples of 90 give 0 and 1 exactly), then the classic fdlibm polynomials (under one unit
// in the last place) in plain multiplications and additions. The C library's sin and cos are
// chosen at run time for the processor (with fused multiply-adds where it has them), which may
// round a value differently from one machine to another; these do not.
void SinCosDegrees(double x, double& sine, double& cosine);

} // namespace norvane::fullmodel
