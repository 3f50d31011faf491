// degree_trig.cpp - the sine and cosine of an angle in degrees, the same bits on every machine.
#include "degree_trig.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace norvane::fullmodel {
namespace {

// fdlibm's __kernel_sin and __kernel_cos for |x| <= pi/4, without the tail argument. Their
// polynomials come with this notice:
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunSoft, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely granted, provided
//   that this notice is preserved.
double KernelSin(double x) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    if (std::abs(x) < 0x1p-27)
        return x;
    const double z = x * x, v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x + v * (S1 + z * r);
}

double KernelCos(double x) {
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double ax = std::abs(x);
    if (ax < 0x1p-27)
        return 1.0;
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    if (ax < 0.3)
        return 1.0 - (0.5 * z - z * r);
    // qx: x/4 with its low 32 bits cleared (0.28125 above 0.78125), so that 1 - qx is exact.
    double qx = 0.28125;
    if (ax <= 0.78125) {
        const auto bits = std::bit_cast<std::uint64_t>(ax);
        qx = std::bit_cast<double>(((bits >> 32) - 0x00200000u) << 32);
    }
    const double hz = 0.5 * z - qx, a = 1.0 - qx;
    return a - (hz - z * r);
}

} // namespace

void SinCosDegrees(double x, double& sine, double& cosine) {
    int quadrant = 0;
    const double r = std::remquo(x, 90.0, &quadrant) * (std::numbers::pi / 180);
    const double s = KernelSin(r), c = KernelCos(r);
    switch (static_cast<unsigned>(quadrant) & 3u) {
    case 0u:
        sine = s, cosine = c;
        break;
    case 1u:
        sine = c, cosine = -s;
        break;
    case 2u:
        sine = -s, cosine = -c;
        break;
    default:
        sine = -c, cosine = s;
        break;
    }
    cosine += 0.0; // -0 to +0
    if (sine == 0)
        sine = std::copysign(0.0, x);
}

} // namespace norvane::fullmodel
