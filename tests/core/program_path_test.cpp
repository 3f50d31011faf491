// program_path_test.cpp - the program directory: found once at load, also once the program's file
// has been replaced, and never the current directory.
#include "model_path.h"
#include "program_path.h"
#include "run_command.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ProgramPath, TheDirectoryOfALink) {
    const struct {
        const char* link;
        const char* directory;
    } cases[] = {
        {"/usr/lib/norvane/zelkori", "/usr/lib/norvane/"},
        {"/usr/lib/norvane/zelkori (deleted)", "/usr/lib/norvane/"},
        {"/opt/my (deleted) dir/zelkori (deleted)", "/opt/my (deleted) dir/"},
        {"/zelkori", "/"},
        {"zelkori", ""},
        {" (deleted)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(norvane::ProgramDirectoryOf(c.link), c.directory) << c.link;
}

TEST(ProgramPath, WithoutADirectoryNoModelPath) {
    EXPECT_EQ(norvane::ModelPath("", "IGRF", "2025"), "");
    EXPECT_EQ(norvane::ModelPath("/opt/norvane/", "IGRF", "2025"), "/opt/norvane/IGRF2025.MD");
}

TEST(ProgramPath, StaysTheProgramsOwnWhenItsFileIsReplaced) {
    const std::string directory =
        std::filesystem::canonical(norvane::test::FreshDirectory()).string() + "/";
    const std::string probe = directory + "probe";
    std::filesystem::copy_file(NORVANE_PROBE, probe);
    std::filesystem::permissions(probe, std::filesystem::perms::owner_all);
    const auto run = norvane::test::RunCommand("cd / && '" + probe + "'");
    ASSERT_EQ(run.Exit, 0) << run.Out;
    EXPECT_EQ(run.Out, directory + "\n" + directory + "\n" + probe + " (deleted)\n");
}

TEST(ProgramPath, IsThisProgramsDirectory) {
    EXPECT_EQ(norvane::ProgramDirectory(),
              std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/");
}

} // namespace
