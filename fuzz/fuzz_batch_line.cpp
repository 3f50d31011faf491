// fuzz_batch_line.cpp - libFuzzer target: the batch input's line reader on arbitrary bytes.
//
// Input: the bytes of the standard input of a batch run. The reader must give the lines of a
// plain split of the same bytes: a LF, a CR LF or a CR alone ends a line, a last line without
// a line end is a line, and a line of more than 4096 characters comes as too long; reading
// memory never fails.
#include "batch_input.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using norvane::calc::BatchInput;

namespace {

// The lines of the bytes; nothing for a line that is too long.
std::vector<std::optional<std::string>> SplitLines(const char* data, std::size_t size) {
    std::vector<std::optional<std::string>> lines;
    std::string line;
    const auto end = [&] {
        if (line.size() > BatchInput::kMaxLine)
            lines.emplace_back();
        else
            lines.emplace_back(line);
        line.clear();
    };
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' || data[i] == '\n') {
            if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
            end();
        } else {
            line += data[i];
        }
    }
    if (!line.empty()) end();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<char> bytes(data, data + size);
    std::FILE* in = fmemopen(bytes.data(), bytes.size(), "r");
    if (in == nullptr) std::abort();
    const auto expected = SplitLines(bytes.data(), bytes.size());
    BatchInput input(in);
    std::size_t count = 0;
    for (;;) {
        std::string_view line;
        const BatchInput::Read read = input.Next(line);
        if (read == BatchInput::Read::End) break;
        if (read == BatchInput::Read::Error) {
            std::fprintf(stderr, "reading memory failed\n");
            std::abort();
        }
        if (count >= expected.size()) {
            std::fprintf(stderr, "more lines than the %zu of the split\n", expected.size());
            std::abort();
        }
        const auto& want = expected[count++];
        const bool same = read == BatchInput::Read::TooLong ? !want.has_value()
                                                            : want.has_value() && *want == line;
        if (!same) {
            std::fprintf(stderr, "line %zu differs from the split\n", count);
            std::abort();
        }
    }
    std::fclose(in);
    if (count != expected.size()) {
        std::fprintf(stderr, "%zu lines, the split has %zu\n", count, expected.size());
        std::abort();
    }
    return 0;
}
