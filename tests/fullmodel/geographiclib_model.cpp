// geographiclib_model.cpp - writes a full model's coefficients in GeographicLib's magnetic model
// format, so that GeographicLib's MagneticModel evaluates the same coefficients.
#include "geographiclib_model.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace norvane::fullmodel::testing {
namespace {

void WriteSet(std::ofstream& out, const HarmonicSet& set) {
    const std::int32_t n = set.Degree, m = set.Degree;
    out.write(reinterpret_cast<const char*>(&n), sizeof n);
    out.write(reinterpret_cast<const char*>(&m), sizeof m);
    out.write(reinterpret_cast<const char*>(set.C.data()),
              static_cast<std::streamsize>(set.C.size() * sizeof(double)));
    out.write(reinterpret_cast<const char*>(set.S.data()),
              static_cast<std::streamsize>(set.S.size() * sizeof(double)));
}

} // namespace

void WriteGeographicLibModel(const FieldModel& model, const std::string& directory,
                             const std::string& name) {
    const auto& segments = model.Segments;
    const double step = segments.size() > 1 ? segments[1].Start - segments[0].Start : 5.0;
    const std::string id = "NORVTEST";
    {
        std::ofstream meta(directory + "/" + name + ".wmm");
        meta << "WMMF-2\nName " << name << "\nDescription test copy\nRadius 6371200\n"
             << "Type Linear\nEpoch " << segments.front().Start << "\nDeltaEpoch " << step
             << "\nNumModels " << segments.size() << "\nMinTime " << model.ValidFrom << "\nMaxTime "
             << model.ValidTo << "\nMinHeight -1000\nMaxHeight 1000000\n"
             << "Normalization Schmidt\nByteOrder little\nID " << id << "\n";
    }
    std::ofstream out(directory + "/" + name + ".wmm.cof", std::ios::binary);
    out.write(id.data(), 8);
    for (const ModelSegment& s : segments)
        WriteSet(out, s.Field);
    WriteSet(out, segments.back().Rate);
    if (!out)
        throw std::runtime_error("cannot write the GeographicLib model");
}

} // namespace norvane::fullmodel::testing
