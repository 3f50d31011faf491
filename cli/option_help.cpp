// option_help.cpp - the usage text and the manual page's options, written from the option table.
#include "option_help.h"

#include "option_table.h"

#include <vector>

namespace norvane::calc {
namespace {

constexpr std::size_t kUsageWidth = 96;
constexpr std::size_t kHelpColumn = 21; // where an option's help starts in the usage
constexpr std::size_t kManualWidth = 96;

// The words of text, split at spaces.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        if (space != 0)
            words.push_back(text.substr(0, space));
        if (space == std::string_view::npos)
            break;
        text.remove_prefix(space + 1);
    }
    return words;
}

// text in lines of at most width characters (a longer word stands alone), each line after the
// first indented by indent spaces; the first line continues a line already used characters long.
std::string Wrapped(std::string_view text, std::size_t indent, std::size_t used,
                    std::size_t width) {
    std::string out;
    std::size_t column = used;
    bool lineStart = true;
    for (const std::string_view word : Words(text)) {
        if (!lineStart && column + 1 + word.size() > width) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
    }
    return out + '\n';
}

std::string UsageNames(const OptionSpec& o) {
    std::string names(o.Name);
    if (!o.Alias.empty())
        names += ", " + std::string(o.Alias);
    if (!o.ValueName.empty())
        names += " " + std::string(o.ValueName);
    return names;
}

// Text for roff: a backslash and a minus escaped, and a line that would start with a control
// character made plain.
std::string Roff(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// Text already in roff, wrapped, each line that would start with a control character made plain.
std::string RoffWrapped(std::string_view roff) {
    std::string out;
    const std::string wrapped = Wrapped(roff, 0, 0, kManualWidth);
    std::size_t start = 0;
    while (start < wrapped.size()) {
        const std::size_t end = wrapped.find('\n', start);
        if (wrapped[start] == '.' || wrapped[start] == '\'')
            out += "\\&";
        out.append(wrapped, start, end - start + 1);
        start = end + 1;
    }
    return out;
}

std::string RoffLines(std::string_view text) {
    return RoffWrapped(Roff(text));
}

} // namespace

std::string UsageText() {
    std::string text;
    const char* lead = "Usage: ";
    for (const ModeSpec& m : ModeTable()) {
        std::string_view synopsis = m.Synopsis;
        std::string prefix = std::string(lead) + "norvane-calc ";
        while (!synopsis.empty()) {
            const std::size_t end = synopsis.find('\n');
            text += prefix + std::string(synopsis.substr(0, end)) + '\n';
            if (end == std::string_view::npos)
                break;
            synopsis.remove_prefix(end + 1);
            prefix = std::string(std::string_view(lead).size() + 13, ' ');
        }
        lead = "       ";
    }
    text += "       norvane-calc --help\n       norvane-calc --version\n\n";
    text += "Evaluates the main magnetic field with the Norvane field model library.\n";
    for (const GroupSpec& g : GroupTable()) {
        text += "\n" + std::string(g.Title) + ":\n";
        if (!g.Intro.empty())
            text += Wrapped(g.Intro, 0, 0, kUsageWidth);
        for (const OptionSpec& o : OptionTable()) {
            if (o.Group != g.Group)
                continue;
            std::string line = "  " + UsageNames(o);
            if (line.size() + 2 > kHelpColumn) {
                text += line + '\n';
                line.clear();
            }
            line.resize(kHelpColumn, ' ');
            text += line + Wrapped(o.Help, kHelpColumn, kHelpColumn, kUsageWidth);
        }
        if (!g.Note.empty())
            text += Wrapped(g.Note, 0, 0, kUsageWidth);
    }
    text += "\n" +
            Wrapped("Exit status: 0 every result computed; 1 the library reported a failure (for "
                    "--batch: on at least one line); 2 the command line or one of its values is "
                    "wrong; 3 input or output failed (standard input could not be read or the "
                    "output could not be written; the run stops there).",
                    0, 0, kUsageWidth);
    return text;
}

std::string ManualOptions() {
    std::string page = ".SH OPTIONS\n";
    for (const GroupSpec& g : GroupTable()) {
        page += ".SS " + std::string(g.Title) + "\n";
        if (!g.Intro.empty())
            page += RoffLines(g.Intro);
        for (const OptionSpec& o : OptionTable()) {
            if (o.Group != g.Group)
                continue;
            std::string names = Roff(o.Name);
            if (!o.Alias.empty())
                names += ", " + Roff(o.Alias);
            page += ".TP\n";
            if (o.ValueName.empty())
                page += ".B \"" + names + "\"\n";
            else
                page += ".BI \"" + names + "\" \" " + Roff(o.ValueName) + "\"\n";
            page += RoffLines(o.Help);
        }
        if (!g.Note.empty())
            page += ".PP\n" + RoffLines(g.Note);
    }
    return page;
}

namespace {

// One word of a synopsis in roff: an option bold, a value (capitals) italic, the brackets, bars
// and redirections around them plain.
std::string SynopsisWord(std::string_view word) {
    const std::size_t first = word.find_first_not_of("[(<|");
    if (first == std::string_view::npos)
        return Roff(word);
    const std::size_t last = word.find_last_not_of("])|");
    const std::string_view core = word.substr(first, last + 1 - first);
    const bool option = core.starts_with('-');
    const bool value = !option && core.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == 0;
    std::string out = Roff(word.substr(0, first));
    if (option)
        out += "\\fB" + Roff(core) + "\\fR";
    else if (value)
        out += "\\fI" + Roff(core) + "\\fR";
    else
        out += Roff(core);
    return out + Roff(word.substr(last + 1));
}

// page with the text between begin and end replaced by section; unchanged without the markers.
std::string WithSection(std::string_view page, std::string_view begin, std::string_view end,
                        const std::string& section) {
    const std::size_t from = page.find(begin);
    const std::size_t to = page.find(end);
    if (from == std::string_view::npos || to == std::string_view::npos || to < from)
        return std::string(page);
    return std::string(page.substr(0, from + begin.size())) + section +
           std::string(page.substr(to));
}

} // namespace

std::string ManualSynopsis() {
    std::string page = ".SH SYNOPSIS\n";
    bool first = true;
    const auto usage = [&](std::string_view synopsis) {
        if (!first)
            page += ".br\n";
        first = false;
        page += ".B norvane-calc\n";
        std::string line;
        for (const std::string_view word : Words(synopsis)) {
            line += (line.empty() ? "" : " ") + SynopsisWord(word);
        }
        page += RoffWrapped(line);
    };
    for (const ModeSpec& m : ModeTable()) {
        std::string synopsis(m.Synopsis);
        for (char& c : synopsis)
            if (c == '\n')
                c = ' ';
        usage(synopsis);
    }
    usage("--help");
    usage("--version");
    return page;
}

std::string WithManualOptions(std::string_view page) {
    const std::string synopsis =
        WithSection(page, kManualSynopsisBegin, kManualSynopsisEnd, ManualSynopsis());
    return WithSection(synopsis, kManualOptionsBegin, kManualOptionsEnd, ManualOptions());
}

} // namespace norvane::calc
