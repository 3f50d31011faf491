// program_options_test.cpp - zelkori's --version and --help answered before any window, every
// other argument left to Qt.
#include "program_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Answer {
    std::optional<int> Status;
    std::string Printed;
};

Answer Answered(std::vector<std::string> args) {
    args.insert(args.begin(), "zelkori");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    std::FILE* out = std::tmpfile();
    Answer answer{
        norvane::AnswerInformationOptions(static_cast<int>(argv.size()), argv.data(), "9.8", out),
        {}};
    std::rewind(out);
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
        answer.Printed += static_cast<char>(c);
    std::fclose(out);
    return answer;
}

TEST(AnswerInformationOptions, PrintsTheVersionAndExits) {
    const Answer answer = Answered({"--version"});
    EXPECT_EQ(answer.Status, 0);
    EXPECT_EQ(answer.Printed, "zelkori 9.8\n");
}

TEST(AnswerInformationOptions, PrintsTheUsageAndExitsWhereverTheOptionStands) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"-platform", "offscreen", "--help"}}) {
        const Answer answer = Answered(args);
        EXPECT_EQ(answer.Status, 0) << args.back();
        EXPECT_EQ(answer.Printed.rfind("usage: zelkori [--version | --help] [Qt options]\n", 0), 0u)
            << answer.Printed;
    }
}

TEST(AnswerInformationOptions, LeavesEveryOtherArgumentToQt) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"-platform", "offscreen"}, {"-version"}, {"--versions"}}) {
        const Answer answer = Answered(args);
        EXPECT_FALSE(answer.Status.has_value());
        EXPECT_EQ(answer.Printed, "");
    }
}

} // namespace
