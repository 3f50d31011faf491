// option_help.h - the usage text and the manual page's options, written from the option table.
#pragma once

#include <string>
#include <string_view>

namespace norvane::calc {

// The text printed by --help: the synopsis of each mode, then each group of options with its
// help, then the exit statuses.
std::string UsageText();

// The manual page's OPTIONS section (roff, from ".SH OPTIONS" on), one entry per option.
std::string ManualOptions();

// The lines that open and close ManualOptions() in the manual page's source.
inline constexpr std::string_view kManualOptionsBegin =
    ".\\\" The options, written by norvane-calc-manual from norvane-calc's option table:\n";
inline constexpr std::string_view kManualOptionsEnd = ".\\\" End of the options.\n";

// The manual page's SYNOPSIS section (roff, from ".SH SYNOPSIS" on): each mode's synopsis as the
// usage gives it, options in bold and their values in italics.
std::string ManualSynopsis();

// The lines that open and close ManualSynopsis() in the manual page's source.
inline constexpr std::string_view kManualSynopsisBegin =
    ".\\\" The synopsis, written by norvane-calc-manual from norvane-calc's mode table:\n";
inline constexpr std::string_view kManualSynopsisEnd = ".\\\" End of the synopsis.\n";

// The manual page's source with the text between each pair of marker lines replaced by
// ManualSynopsis() and ManualOptions(); a section whose markers it lacks unchanged.
std::string WithManualOptions(std::string_view page);

} // namespace norvane::calc
