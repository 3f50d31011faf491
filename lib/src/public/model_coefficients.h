// model_coefficients.h - the coefficient tables of a model: as a file holds them, and at a date.
#pragma once

namespace norvane {

// The coefficients of one model at its epoch and their yearly rates, indexed [degree n][order m].
struct TModelCoefficients {
    double G[13][13];
    double H[13][13];
    double GDot[13][13];
    double HDot[13][13];
};

// The coefficients advanced to the requested time: Gt = dt * GDot + G and Ht = dt * HDot + H,
// for degrees n = 1..12 and orders m = 0..n (the rest is not used).
struct TTimedCoefficients {
    double Gt[13][13];
    double Ht[13][13];
};

} // namespace norvane
