// fuzz_batch_line.cpp - libFuzzer target: the batch input's line reader on arbitrary bytes.
//
// Input: the bytes of the standard input of a batch run. The reader must give the lines of a
// plain split of the same bytes: a LF, a CR LF or a CR alone ends a line, a last line without
// a line end is a line, and of a line of more than 4096 characters the first 4097 come;
// reading memory never fails.
#include "batch.h"
#include "batch_input.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using norvane::calc::BatchInput;
using norvane::calc::kMaxBatchLine;

namespace {

// The lines of the bytes, each cut to kMaxBatchLine + 1 characters.
std::vector<std::string> SplitLines(const char* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string line;
    const auto end = [&] {
        lines.push_back(line.substr(0, kMaxBatchLine + 1));
        line.clear();
    };
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' || data[i] == '\n') {
            if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
            end();
        } else {
            line += data[i];
        }
    }
    if (!line.empty())
        end();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::vector<char> bytes(data, data + size);
    std::FILE* in = fmemopen(bytes.data(), bytes.size(), "r");
    if (in == nullptr)
        std::abort();
    const auto expected = SplitLines(bytes.data(), bytes.size());
    BatchInput input(in);
    std::size_t count = 0;
    std::string line;
    while (input.Next(line)) {
        if (count >= expected.size()) {
            std::fprintf(stderr, "more lines than the %zu of the split\n", expected.size());
            std::abort();
        }
        if (line != expected[count++]) {
            std::fprintf(stderr, "line %zu differs from the split\n", count);
            std::abort();
        }
    }
    if (std::ferror(in)) {
        std::fprintf(stderr, "reading memory failed\n");
        std::abort();
    }
    std::fclose(in);
    if (count != expected.size()) {
        std::fprintf(stderr, "%zu lines, the split has %zu\n", count, expected.size());
        std::abort();
    }
    return 0;
}
