// program_module_test.cpp - the program's modules are opened from its directory only, and a
// missing module or entry says why.
#include "program_module.h"
#include "program_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using norvane::ProgramModule;

TEST(ProgramModule, OpensAModuleBesideTheProgramAndFindsItsEntries) {
    ProgramModule module("norvane-test-module.so");
    EXPECT_EQ(module.Path(), norvane::ProgramDirectory() + "norvane-test-module.so");
    ASSERT_TRUE(module.Opened()) << module.Problem();
    const auto answer = module.Find<int (*)()>("NorvaneProbeAnswer");
    ASSERT_NE(answer, nullptr) << module.Problem();
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(module.Find<int (*)()>("NoSuchEntry"), nullptr);
    EXPECT_NE(module.Problem().find("NoSuchEntry"), std::string::npos) << module.Problem();
}

// A module of the system's (found on the library path by a bare name) is not looked for there:
// only the program's directory counts.
TEST(ProgramModule, AMissingModuleIsNotLookedForElsewhereAndSaysWhy) {
    for (const char* file : {"norvane-no-such-module.so", "libc.so.6"}) {
        ProgramModule module(file);
        EXPECT_FALSE(module.Opened()) << file;
        EXPECT_EQ(module.Path(), norvane::ProgramDirectory() + file);
        EXPECT_NE(module.Problem().find(module.Path()), std::string::npos) << module.Problem();
        EXPECT_EQ(module.Find<void (*)()>("anything"), nullptr);
    }
}

} // namespace
