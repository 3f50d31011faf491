// field_model.h - a main field model as read from its official coefficient file.
#pragma once

#include "error_model.h"
#include "harmonic_set.h"

#include <optional>
#include <string>
#include <vector>

namespace norvane::fullmodel {

// The reference radius of the WMM and the IGRF, in metres.
inline constexpr double kReferenceRadiusMetres = 6371200.0;

// The highest degree a coefficient file may hold. Published main field and crustal models stay
// far below it (WMMHR2025: 133); a file claiming more is refused before anything is allocated.
inline constexpr int kMaxDegree = 2000;

// The largest coefficient a file may hold, in nT, and the largest rate, in nT per year. The
// dipole, the largest term, is about 30000 nT and changes by tens of nT a year; a file beyond
// these holds no field of the Earth, and its values would overflow or print hundreds of digits.
inline constexpr double kMaxCoefficientNt = 1e6;
inline constexpr double kMaxRateNtPerYear = 1e5;

enum class ModelFormat { Cof, Shc };

// From Start on, until the next segment starts, the coefficients at time t (decimal years) are
// Field + (t - Start) * Rate. The first segment also holds before its Start, the last one for
// ever after (the model extrapolated linearly).
struct ModelSegment {
    double Start = 0;
    HarmonicSet Field; // nT
    HarmonicSet Rate;  // nT per year, of degree up to Field's
};

struct FieldModel {
    ModelFormat Format = ModelFormat::Cof;
    std::string FileName; // the file's own name, without its directory
    std::string Name;     // the header's name ("WMM-2025", "WMMHR-2025", "IGRF 14")
    std::string Date;     // the header's release date (a .COF's third field), else empty
    double Epoch = 0;     // a .COF's epoch; a .shc's last model epoch (2025 for IGRF-14)
    int Degree = 0;       // the highest degree the file holds
    // The span the model is meant for, in decimal years: a .COF from its epoch to five years on,
    // a .shc from its first to its last time. Outside it a value is extrapolated.
    double ValidFrom = 0, ValidTo = 0;
    std::vector<ModelSegment> Segments;    // ordered by Start, at least one
    std::string Sha256;                    // of the file's bytes, 64 lowercase hex digits
    std::optional<ErrorModel> Uncertainty; // the model's published error model, if it has one
};

} // namespace norvane::fullmodel
