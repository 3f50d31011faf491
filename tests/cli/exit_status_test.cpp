// exit_status_test.cpp - a mode's failure thrown from its helpers: reported once where the mode
// runs, with the text and the exit status the direct reports give, and let through the catches
// of other failures on the way.
#include "exit_status.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace norvane::calc;

namespace {

struct Case {
    const char* Name;
    std::function<void()> Fail;
    std::function<int()> Direct; // the same failure reported directly
};

TEST(ModeFailureTest, IsReportedOnceAsTheDirectReportIs) {
    const Case cases[] = {
        {"usage", [] { ThrowUsageError("--step: no"); }, [] { return UsageError("--step: no"); }},
        {"failed", [] { ThrowFailed("3 node(s) failed"); },
         [] { return Failed("3 node(s) failed"); }},
        {"library", [] { ThrowLibraryFailure('1', "/m/IGRF2025.MD", "01/02/2025"); },
         [] { return LibraryFailure('1', "/m/IGRF2025.MD", "01/02/2025"); }},
        {"library's data", [] { ThrowLibraryFailure('3', "IGRF2025.MD", "13/45/2025"); },
         [] { return LibraryFailure('3', "IGRF2025.MD", "13/45/2025"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testing::internal::CaptureStderr();
        const int direct = c.Direct();
        const std::string directText = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        const int reported = RunReported([&] {
            c.Fail();
            return kExitOk;
        });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), directText);
        EXPECT_EQ(reported, direct);
    }
}

TEST(ModeFailureTest, PassesTheCatchesOfOtherFailures) {
    testing::internal::CaptureStderr();
    const int status = RunReported([] {
        try {
            ThrowFailed("the contouring failed");
        } catch (const std::exception&) { // an output's report, say
            return kExitInputOutput;
        }
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "norvane-calc: the contouring failed\n");
    EXPECT_EQ(status, kExitFailed);
}

TEST(ModeFailureTest, AModeThatEndsGivesItsOwnStatus) {
    EXPECT_EQ(RunReported([] { return kExitInputOutput; }), kExitInputOutput);
}

} // namespace
