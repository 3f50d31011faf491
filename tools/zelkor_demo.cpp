// zelkor_demo.cpp - calls ZELKORC once with a model beside the executable and prints the record.
#include "zelkor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Widens a Real48 for printing.
double Widen(const Real48& r) {
    if (r.Bytes[0] == 0) return 0.0;
    unsigned long long frac = 0;
    for (int i = 5; i >= 1; --i) frac = (frac << 8) | r.Bytes[i];
    const bool negative = (frac >> 39) & 1;
    frac &= (1ULL << 39) - 1;
    const double m = 1.0 + std::ldexp(static_cast<double>(frac), -39);
    const double v = std::ldexp(m, r.Bytes[0] - 129);
    return negative ? -v : v;
}

// Stores a small whole number as a Real48 (enough for the demo's inputs).
Real48 FromInt(int v) {
    Real48 r{};
    if (v == 0) return r;
    const bool negative = v < 0;
    unsigned long long a = negative ? -v : v;
    int e = 0;
    while ((a >> e) > 1) ++e;
    const unsigned long long frac = (a << (39 - e)) & ((1ULL << 39) - 1);
    r.Bytes[0] = static_cast<unsigned char>(e + 129);
    for (int i = 1; i <= 5; ++i) r.Bytes[i] = static_cast<unsigned char>(frac >> (8 * (i - 1)));
    if (negative) r.Bytes[5] |= 0x80;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string model = (dir / (argc > 1 ? argv[1] : "IGRF2025.MD")).string();
    const std::string dateText = argc > 2 ? argv[2] : "06/15/2025";
    TDateArg date{};
    std::memcpy(date.Text, dateText.data(), std::min(dateText.size(), sizeof date.Text - 1));
    TModelArg path{};
    std::memcpy(path.Text, model.data(), std::min(model.size(), sizeof path.Text - 1));
    const TFieldResult r = ZELKORC(date, FromInt(45), FromInt(-73), FromInt(0), path);
    std::printf("model %s, date %s, 45 N 73 W, 0 km\nStatus %c\n", path.Text, date.Text, r.Status);
    if (r.Status == '0') {
        const char* names[] = {"Variation", "B_r", "BTheta", "B_Phi", "Bx", "By", "Bz"};
        const Real48* values[] = {&r.Variation, &r.BR, &r.BTheta, &r.BPhi, &r.BX, &r.BY, &r.BZ};
        for (int i = 0; i < 7; ++i) std::printf("%-10s %14.3f\n", names[i], Widen(*values[i]));
    }
    return r.Status == '0' ? 0 : 1;
}
