// option_table.h - every option of norvane-calc, declared once: its names, value, help, reader
// and the modes it applies to; and the request read from a command line by that table.
#pragma once

#include "request.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::calc {

// A set of modes, one bit each.
using ModeSet = unsigned;
constexpr ModeSet Only(Mode mode) noexcept {
    return 1u << static_cast<unsigned>(mode);
}
inline constexpr ModeSet kPoint = Only(Mode::Point);
inline constexpr ModeSet kBatch = Only(Mode::Batch);
inline constexpr ModeSet kGrid = Only(Mode::Grid);
inline constexpr ModeSet kIsogonic = Only(Mode::Isogonic);
inline constexpr ModeSet kGrids = kGrid | kIsogonic;
inline constexpr ModeSet kContours = Only(Mode::Contours);
inline constexpr ModeSet kPoles = Only(Mode::Poles);
inline constexpr ModeSet kZones = Only(Mode::Zones);
inline constexpr ModeSet kSeries = Only(Mode::Series);
inline constexpr ModeSet kCharts = kContours | kPoles | kZones | kSeries;
inline constexpr ModeSet kTable = Only(Mode::Table);
inline constexpr ModeSet kAllModes = kPoint | kBatch | kGrids | kCharts | kTable;

// A mode: the name the messages call it by (its option, or "one point"), what is said when one
// of its required options is missing, and its lines of the usage's synopsis.
struct ModeSpec {
    Mode Which;
    std::string_view Name;
    std::string_view Missing;
    std::string_view Synopsis; // one line per usage line, without the leading "norvane-calc"
};

// The sections of the usage and of the manual page, in this order.
enum class OptionGroup { Model, Point, Elements, Batch, Grids, Charts, Threads, Other };

struct GroupSpec {
    OptionGroup Group;
    std::string_view Title;
    std::string_view Intro; // before the options; may be empty
    std::string_view Note;  // after the options; may be empty
};

// Reads an option's value (empty for an option without one) into the request; false, with a
// one-line reason in error, when it does not read or lies outside its range. The request's
// Settings are set before any option is read.
using OptionReader = std::function<bool(std::string_view name, std::string_view value,
                                        Request& request, std::string& error)>;

struct OptionSpec {
    std::string_view Name;      // "--lat"
    std::string_view Alias;     // another name for it ("--output" for "-o"), or empty
    std::string_view ValueName; // "LAT"; empty for an option that takes no value
    std::string_view Help;      // one paragraph, wrapped where it is printed
    OptionGroup Group;
    ModeSet Modes;          // the modes it applies to; given in any other it is refused
    OptionReader Read;      // run once when the option is given, in the table's order
    ModeSet RequiredIn = 0; // the modes that cannot run without it
    std::optional<Mode> Selects = std::nullopt; // set for a mode's own option
    // The values a shell offers for the option's value, separated by spaces; when empty, file
    // names where ValueName names a file or a path (FILE..., PATH), nothing otherwise.
    std::string_view Choices = {};
};

// A rule between options that their modes do not give. Exclusive: Option refuses every one of
// Others beside it; OnlyWith: Option applies only beside one of Others. It holds in Modes, and
// refuses the command line with Message. The rules are checked in the table's order, those of
// AfterValues once every value has been read (so that a wrong value is reported first), the others
// before the options' modes.
struct OptionRule {
    enum Kind { Exclusive, OnlyWith };
    Kind Is;
    std::string_view Option;
    std::array<std::string_view, 2> Others; // an empty name is none
    ModeSet Modes;
    std::string_view Message;
    bool AfterValues = false;
};

std::span<const OptionSpec> OptionTable();
std::span<const ModeSpec> ModeTable();
std::span<const GroupSpec> GroupTable();
std::span<const OptionRule> RuleTable();

// Reads the arguments after the program name by the table. Each option with a value takes it
// from "--name=value" or from the next argument (which may start with '-', as in "--lon -73.6").
// The request holds the mode and every value it uses, read and checked (the defaults where an
// option is not given), with settings as the regional settings. With --help or --version only
// the names of the options are checked. On failure returns nothing and sets error to a one-line
// explanation.
std::optional<Request> ReadRequest(const std::vector<std::string>& args,
                                   const RegionalSettings& settings, std::string& error);

} // namespace norvane::calc
