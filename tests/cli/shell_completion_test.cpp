// shell_completion_test.cpp - the shells' completion of norvane-calc, written from the option
// table, run in bash and fish as a user's shell runs them.
#include "shell_completion.h"

#include "option_table.h"
#include "run_command.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using norvane::calc::CompletionScript;
using norvane::calc::Shell;
using norvane::test::RunCommand;

// The script written into a scratch file, its path.
std::string ScriptFile(Shell shell) {
    const std::string path = norvane::test::FreshDirectory() + "completion";
    norvane::test::WriteFile(path, CompletionScript(shell));
    return path;
}

bool Installed(const std::string& program) {
    return RunCommand("command -v " + program + " >/dev/null").Exit == 0;
}

// What bash offers for the words typed so far, the last being the one completed, sorted and
// one per line.
std::string BashOffers(const std::string& script, const std::string& words) {
    return RunCommand("bash -c '. " + script + "; COMP_WORDS=(norvane-calc " + words +
                      "); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); _norvane_calc; "
                      "printf \"%s\\n\" \"${COMPREPLY[@]}\" | sort'")
        .Out;
}

TEST(ShellCompletion, BashOffersTheTablesOptionsTheirChoicesAndFiles) {
    const std::string script = ScriptFile(Shell::Bash);
    const std::string dir = norvane::test::FreshDirectory();
    norvane::test::WriteFile(dir + "points.csv", "");
    struct Case {
        std::string Words, Offers;
    };
    for (const Case& c : {
             Case{"--mo", "--model\n--model-file\n"},
             Case{"--model W", "WMM\nWMMHR\n"},
             Case{"--height-ref \"\"", "ellipsoid\nmsl\n"},
             Case{"--contours dX", "dX\n"},
             Case{"-o " + dir + "po", dir + "points.csv\n"},
             Case{"--model-file " + dir + "p", dir + "points.csv\n"},
             Case{"--lat 4", "\n"}, // a number: nothing to offer
             Case{"--vers", "--version\n"},
         }) {
        EXPECT_EQ(BashOffers(script, c.Words), c.Offers) << c.Words;
    }
}

TEST(ShellCompletion, EveryScriptNamesEveryOptionOfTheTable) {
    for (const Shell shell : {Shell::Bash, Shell::Zsh, Shell::Fish}) {
        const std::string script = CompletionScript(shell);
        for (const norvane::calc::OptionSpec& o : norvane::calc::OptionTable()) {
            const std::string name(shell == Shell::Fish && o.Name.starts_with("--")
                                       ? "-l " + std::string(o.Name.substr(2)) + " "
                                       : std::string(o.Name));
            EXPECT_NE(script.find(name), std::string::npos) << o.Name;
        }
    }
}

TEST(ShellCompletion, FishOffersTheTablesOptionsAndTheirChoices) {
    if (!Installed("fish"))
        GTEST_SKIP() << "fish is not installed";
    const std::string script = ScriptFile(Shell::Fish);
    const auto offers = [&](const std::string& line) {
        return RunCommand("fish -c 'source " + script + "; complete -C \"" + line +
                          "\" | cut -f1 | sort'")
            .Out;
    };
    EXPECT_EQ(offers("norvane-calc --elev-u"), "--elev-unit\n");
    EXPECT_EQ(offers("norvane-calc --elev-unit "), "ft\nkm\nm\n");
    EXPECT_EQ(offers("norvane-calc --bearing-from m"), "magnetic\n");
}

TEST(ShellCompletion, ZshReadsItsScript) {
    if (!Installed("zsh"))
        GTEST_SKIP() << "zsh is not installed";
    EXPECT_EQ(RunCommand("zsh -n " + ScriptFile(Shell::Zsh)).Exit, 0);
}

} // namespace
