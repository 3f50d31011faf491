// fuzz_model_file.cpp - libFuzzer target: the model file reader on arbitrary bytes as a file.
//
// Input: byte 0 picks the system's decimal separator ('.' or ','), the rest is the file. A file
// that reads must have given finite values in all four tables.
#include "model_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string g_path;

void Cleanup() {
    if (!g_path.empty())
        unlink(g_path.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/norvane-fuzz-model-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
        std::abort();
    close(fd);
    g_path = pattern;
    std::atexit(Cleanup);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    std::FILE* f = std::fopen(g_path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size > 1 && std::fwrite(data + 1, 1, size - 1, f) != size - 1)
        std::abort();
    std::fclose(f);

    static norvane::TModelCoefficients model;
    if (!norvane::ReadModelFile(g_path.c_str(), separator, model))
        return 0;
    const double* values = &model.G[0][0];
    for (std::size_t i = 0; i < 4 * 13 * 13; ++i) {
        if (!std::isfinite(values[i])) {
            std::fprintf(stderr, "the file read, but table entry %zu is %g\n", i, values[i]);
            std::abort();
        }
    }
    return 0;
}
