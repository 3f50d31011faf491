// progress_bar_test.cpp - the progress bar of the long runs: one redrawn line, or nothing.
#include "progress_bar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What a progress bar writes into a stream, drawn on or not.
std::string ProgressText(bool enabled) {
    std::FILE* out = std::tmpfile();
    {
        norvane::calc::ProgressBar bar("grid", 4, enabled, out);
        for (const long long done : {0, 1, 1, 2, 3, 4})
            bar.Update(done);
    }
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

TEST(ProgressBar, RedrawsEachNewPercentageOnOneLineAndEndsIt) {
    const std::string bar = "..............................";
    std::string expected;
    for (const int percent : {0, 25, 50, 75, 100}) {
        const int filled = percent * 30 / 100;
        char line[80];
        std::snprintf(line, sizeof line, "\rgrid [%s%s] %3d%%", std::string(filled, '#').c_str(),
                      bar.substr(filled).c_str(), percent);
        expected += line;
    }
    EXPECT_EQ(ProgressText(true), expected + "\n");
    EXPECT_EQ(ProgressText(false), "");
}

} // namespace
