// program_settings_test.cpp - the program's copy of the regional settings, and what of them it
// says it cannot use.
#include "platform/program_settings.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace norvane {
namespace {

// What LoadProgramSettings writes on standard error with NORVANE_INTL naming a file of text; the
// settings the test started with are loaded again afterwards.
std::string StderrOfLoading(const std::string& text) {
    const std::string dir = test::FreshDirectory();
    const std::string ini = dir + "intl.ini", err = dir + "stderr.txt";
    test::WriteFile(ini, text);
    const char* before = std::getenv("NORVANE_INTL");
    const std::string kept = before ? before : "";
    std::fflush(stderr);
    const int saved = ::dup(2);
    std::FILE* file = std::fopen(err.c_str(), "w");
    ::dup2(::fileno(file), 2);
    ::setenv("NORVANE_INTL", ini.c_str(), 1);
    LoadProgramSettings();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    if (before)
        ::setenv("NORVANE_INTL", kept.c_str(), 1);
    else
        ::unsetenv("NORVANE_INTL");
    std::ostringstream said;
    said << std::ifstream(err).rdbuf();
    return said.str();
}

TEST(ProgramSettings, WhatCannotBeUsedIsSaidOnceOnStandardError) {
    const std::string said =
        StderrOfLoading("[intl]\nsDecimal=.\nsDate=/\nsThousand=\xE2\x80\xAF\n");
    EXPECT_EQ(ProgramSettings().ThousandSeparator, ',');
    EXPECT_EQ(said, "zelkori: regional settings: the thousands separator '\xE2\x80\xAF' is not "
                    "one character of one byte: ',' is used\n");
    const std::string conflict = StderrOfLoading("[intl]\nsDecimal=/\nsDate=/\n");
    EXPECT_EQ(ProgramSettings().DecimalSeparator, '.');
    EXPECT_EQ(conflict, "zelkori: regional settings: the decimal separator '/' is the date "
                        "separator too: '.' is used\n");
    EXPECT_EQ(StderrOfLoading("[intl]\nsDecimal=,\nsDate=.\nsThousand=.\n"), "");
    LoadProgramSettings();
}

} // namespace
} // namespace norvane
