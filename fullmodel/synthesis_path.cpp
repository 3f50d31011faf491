// synthesis_path.cpp - the sums' instruction path, chosen at run time, and the calls through it.
#include "synthesis_path.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace norvane::fullmodel {
namespace {

constexpr std::size_t kMaxWidth = 8; // the lanes of the widest path

// Room for the cos and sin of every order and the powers of a/r, four lanes each, 32-byte
// aligned; kept by each thread and grown to the highest degree it met.
double* Scratch(int degree) {
    thread_local std::vector<double> buffer;
    const std::size_t need = 3 * kMaxWidth * (static_cast<std::size_t>(degree) + 1) + 4;
    if (buffer.size() < need)
        buffer.resize(need);
    auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
    address = (address + 31) & ~std::uintptr_t{31};
    return reinterpret_cast<double*>(address);
}

SynthesisPath Choose() {
    const char* forced = std::getenv("NORVANE_SIMD");
    if (forced != nullptr && std::strcmp(forced, "scalar") == 0)
        return SynthesisPath::Scalar;
    return Avx2Available() ? SynthesisPath::Avx2 : SynthesisPath::Scalar;
}

} // namespace

bool Avx2Available() {
#if defined(NORVANE_HAVE_AVX2)
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    return available;
#else
    return false;
#endif
}

SynthesisPath ChosenPath() {
    static const SynthesisPath path = Choose();
    return path;
}

SynthesisPath UsablePath(SynthesisPath path) {
    return path == SynthesisPath::Avx2 && !Avx2Available() ? SynthesisPath::Scalar : path;
}

const char* PathName(SynthesisPath path) {
    return path == SynthesisPath::Avx2 ? "avx2" : "scalar";
}

void SumPoints(SynthesisPath path, const SynthesisView& view, const SumInput* in, SumOutput* out,
               std::size_t count) {
    if (count == 0)
        return;
    double* scratch = Scratch(view.Degree);
#if defined(NORVANE_HAVE_AVX2)
    // A lone point in a vector would cost four: the scalar path gives it the same bits.
    if (UsablePath(path) == SynthesisPath::Avx2 && count > 1)
        return SumPointsAvx2(view, in, out, count, scratch);
#endif
    (void)path;
    SumPointsScalar(view, in, out, count, scratch);
}

void SumRowNodes(SynthesisPath path, const SynthesisView& view, const double* columns, double u,
                 const double* cosLon, const double* sinLon, SumOutput* out, std::size_t count) {
    if (count == 0)
        return;
    double* scratch = Scratch(view.Degree);
#if defined(NORVANE_HAVE_AVX2)
    if (UsablePath(path) == SynthesisPath::Avx2 && count > 1)
        return SumRowNodesAvx2(view, columns, u, cosLon, sinLon, out, count, scratch);
#endif
    (void)path;
    SumRowNodesScalar(view, columns, u, cosLon, sinLon, out, count, scratch);
}

std::vector<double> RowColumns(const SynthesisView& view, double t, double rho) {
    std::vector<double> columns(RowColumnCount(view.Degree));
    SumRowColumns(view, t, rho, columns.data(), Scratch(view.Degree));
    return columns;
}

} // namespace norvane::fullmodel
