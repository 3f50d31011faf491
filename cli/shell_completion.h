// shell_completion.h - bash, zsh and fish completion of norvane-calc, written from its option
// table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvane::calc {

enum class Shell { Bash, Zsh, Fish };

// The shell of a name ("bash", "zsh", "fish"); nothing for any other.
std::optional<Shell> ShellNamed(std::string_view name);

// The completion script for shell: every option of the table (and its alias), with the values
// its Choices lists or file names where its value is a file.
std::string CompletionScript(Shell shell);

} // namespace norvane::calc
