// shell_completion.cpp - bash, zsh and fish completion of norvane-calc, written from its option
// table.
#include "shell_completion.h"

#include "option_table.h"

#include <vector>

namespace norvane::calc {
namespace {

enum class ValueKind { None, Choices, File, Free };

ValueKind KindOf(const OptionSpec& o) {
    if (o.ValueName.empty())
        return ValueKind::None;
    if (!o.Choices.empty())
        return ValueKind::Choices;
    if (o.ValueName.starts_with("FILE") || o.ValueName == "PATH")
        return ValueKind::File;
    return ValueKind::Free;
}

// The option's names: its own and its alias.
std::vector<std::string_view> NamesOf(const OptionSpec& o) {
    std::vector<std::string_view> names{o.Name};
    if (!o.Alias.empty())
        names.push_back(o.Alias);
    return names;
}

// A short description: the help up to its first clause, without the characters the shells'
// quoting would need escapes for.
std::string Described(std::string_view help) {
    std::string out;
    for (const char c : help) {
        if (c == ';' || c == ':' || c == '(' || (c == ',' && out.size() > 24) || out.size() >= 60)
            break;
        if (c == '[' || c == ']' || c == '\'' || c == '"' || c == '\\' || c == '`' || c == '$')
            continue;
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ','))
        out.pop_back();
    return out;
}

std::string Joined(const std::vector<std::string_view>& words, std::string_view separator) {
    std::string out;
    for (const std::string_view word : words) {
        if (!out.empty())
            out += separator;
        out += word;
    }
    return out;
}

std::string Bash() {
    std::string choices, files, free;
    std::vector<std::string_view> all;
    for (const OptionSpec& o : OptionTable()) {
        const std::vector<std::string_view> names = NamesOf(o);
        all.insert(all.end(), names.begin(), names.end());
        const std::string pattern = Joined(names, "|");
        switch (KindOf(o)) {
        case ValueKind::Choices:
            choices += "        " + pattern + ")\n            COMPREPLY=($(compgen -W \"" +
                       std::string(o.Choices) + "\" -- \"$cur\"))\n            return ;;\n";
            break;
        case ValueKind::File:
            files += files.empty() ? pattern : "|" + pattern;
            break;
        case ValueKind::Free:
            free += free.empty() ? pattern : "|" + pattern;
            break;
        case ValueKind::None:
            break;
        }
    }
    std::string script = "# bash completion for norvane-calc, written from its option table.\n"
                         "_norvane_calc() {\n"
                         "    local cur=\"${COMP_WORDS[COMP_CWORD]}\"\n"
                         "    local prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                         "    COMPREPLY=()\n"
                         "    case \"$prev\" in\n";
    script += choices;
    if (!files.empty())
        script += "        " + files +
                  ")\n            compopt -o filenames 2>/dev/null\n"
                  "            COMPREPLY=($(compgen -f -- \"$cur\"))\n            return ;;\n";
    if (!free.empty())
        script += "        " + free + ")\n            return ;;\n";
    script += "    esac\n"
              "    COMPREPLY=($(compgen -W \"" +
              Joined(all, " ") +
              "\" -- \"$cur\"))\n"
              "}\n"
              "complete -F _norvane_calc norvane-calc\n";
    return script;
}

std::string Zsh() {
    std::string script = "#compdef norvane-calc\n"
                         "# zsh completion for norvane-calc, written from its option table.\n"
                         "_arguments \\\n";
    for (const OptionSpec& o : OptionTable()) {
        const std::vector<std::string_view> names = NamesOf(o);
        std::string action;
        switch (KindOf(o)) {
        case ValueKind::Choices:
            action = ":" + std::string(o.ValueName) + ":(" + std::string(o.Choices) + ")";
            break;
        case ValueKind::File:
            action = ":" + std::string(o.ValueName) + ":_files";
            break;
        case ValueKind::Free:
            action = ":" + std::string(o.ValueName) + ": ";
            break;
        case ValueKind::None:
            break;
        }
        const std::string form = "[" + Described(o.Help) + "]" + action;
        if (names.size() == 1) {
            script += "  '" + std::string(names[0]) + form + "' \\\n";
        } else {
            script +=
                "  '(" + Joined(names, " ") + ")'{" + Joined(names, ",") + "}'" + form + "' \\\n";
        }
    }
    return script + "  && return 0\n";
}

std::string Fish() {
    std::string script = "# fish completion for norvane-calc, written from its option table.\n";
    for (const OptionSpec& o : OptionTable()) {
        std::string line = "complete -c norvane-calc";
        for (const std::string_view name : NamesOf(o)) {
            if (name.starts_with("--"))
                line += " -l " + std::string(name.substr(2));
            else
                line += " -s " + std::string(name.substr(1));
        }
        switch (KindOf(o)) {
        case ValueKind::Choices:
            line += " -x -a '" + std::string(o.Choices) + "'";
            break;
        case ValueKind::File:
            line += " -r -F";
            break;
        case ValueKind::Free:
            line += " -x";
            break;
        case ValueKind::None:
            break;
        }
        script += line + " -d '" + Described(o.Help) + "'\n";
    }
    return script;
}

} // namespace

std::optional<Shell> ShellNamed(std::string_view name) {
    if (name == "bash")
        return Shell::Bash;
    if (name == "zsh")
        return Shell::Zsh;
    if (name == "fish")
        return Shell::Fish;
    return std::nullopt;
}

std::string CompletionScript(Shell shell) {
    switch (shell) {
    case Shell::Bash:
        return Bash();
    case Shell::Zsh:
        return Zsh();
    case Shell::Fish:
        return Fish();
    }
    return {};
}

} // namespace norvane::calc
