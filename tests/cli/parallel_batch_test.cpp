// parallel_batch_test.cpp - --batch --jobs: every line of a run from one reading of the model
// file, even when the file is replaced while the run goes on.
#include "batch.h"
#include "date_arg.h"
#include "parallel_batch.h"
#include "regional.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>

using namespace norvane;
using namespace norvane::calc;

namespace {

// Batch input served in two parts: the second only once the model file has been read (closed
// after reading, as the first worker's load closes it) and then replaced by another model.
struct TwoPartInput {
    std::string First, Second;
    std::size_t At = 0;
    bool Replaced = false;
    int Watch = -1;
    std::string Model, Replacement;

    static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
        auto& in = *static_cast<TwoPartInput*>(cookie);
        if (in.At == in.First.size() && !in.Replaced) {
            // Waits for the first load (at most 60 s: a run that never reads fails below).
            pollfd p{in.Watch, POLLIN, 0};
            if (::poll(&p, 1, 60000) == 1) {
                char events[4096];
                (void)!::read(in.Watch, events, sizeof events);
            }
            std::filesystem::rename(in.Replacement, in.Model);
            in.Replaced = true;
        }
        const std::string& part = in.At < in.First.size() ? in.First : in.Second;
        const std::size_t offset = in.At < in.First.size() ? in.At : in.At - in.First.size();
        const std::size_t n = std::min(size, part.size() - offset);
        std::copy_n(part.data() + offset, n, buffer);
        in.At += n;
        return static_cast<ssize_t>(n);
    }
};

std::map<std::string, int> CountLines(const std::string& output) {
    std::map<std::string, int> lines;
    std::size_t start = output.find('\n') + 1; // after the header
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        ++lines[output.substr(start, end - start)];
        start = end + 1;
    }
    return lines;
}

TEST(ParallelBatch, AModelFileReplacedDuringTheRunGivesNoLineTheNewModel) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("parallel-batch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string model = (dir / "WMM2025.MD").string();
    const std::string replacement = (dir / "next.MD").string();
    std::filesystem::copy_file(std::string(NORVANE_MODELS_DIR) + "/WMM2025.MD", model);
    std::filesystem::copy_file(std::string(NORVANE_MODELS_DIR) + "/IGRF2025.MD", replacement);

    TwoPartInput input;
    input.Model = model;
    input.Replacement = replacement;
    input.Watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(input.Watch, 0);
    ASSERT_GE(inotify_add_watch(input.Watch, model.c_str(), IN_CLOSE_NOWRITE), 0);
    const std::string line = "2026-06-15,50,10,0\n";
    for (int i = 0; i < kExistenceBlockLines; ++i)
        input.First += line;
    for (int i = 0; i < 16 * kExistenceBlockLines; ++i)
        input.Second += line;

    const RegionalSettings s = ReadRegionalSettings();
    const BatchSettings settings{model, OrderOf(s.ShortDateFormat), s.DateSeparator};
    std::FILE* in = fopencookie(&input, "r", {TwoPartInput::Read, nullptr, nullptr, nullptr});
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    const long long failures = RunBatchParallel(in, out, settings, 4);
    std::fclose(in);
    std::fclose(out);
    const std::string output(text, size);
    std::free(text);
    ::close(input.Watch);
    std::filesystem::remove_all(dir);

    EXPECT_TRUE(input.Replaced);
    EXPECT_EQ(failures, 0);
    const auto lines = CountLines(output);
    ASSERT_EQ(lines.size(), 1u) << "lines of " << lines.size() << " different models";
    EXPECT_EQ(lines.begin()->second, 17 * kExistenceBlockLines);
}

} // namespace
