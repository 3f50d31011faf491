// options.h - the command line of norvane-calc, read into texts without judging their values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace norvane::calc {

struct Options {
    bool Help = false;
    bool Version = false;
    bool Batch = false;
    bool Precise = false;
    bool Elements = false;                // --elements
    bool Json = false;                    // --json
    bool Grid = false;                    // --grid
    bool Isogonic = false;                // --isogonic
    std::optional<std::string> Model;     // --model
    std::optional<std::string> Year;      // --year
    std::optional<std::string> ModelFile; // --model-file
    std::optional<std::string> Date;      // --date
    std::optional<std::string> Lat;       // --lat
    std::optional<std::string> Lon;       // --lon
    std::optional<std::string> Elev;      // --elev
    std::optional<std::string> Region;    // --region W/E/S/N
    std::optional<std::string> Step;      // --step
    std::optional<std::string> Interval;  // --interval
    std::optional<std::string> Output;    // -o, --output
    std::optional<std::string> Jobs;      // --jobs
};

// Reads the arguments after the program name. Each value option takes its value from
// "--name=value" or from the next argument (which may start with '-', as in "--lon -73.6").
// On failure returns nothing and sets error to a one-line explanation.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The text printed by --help.
const char* UsageText();

} // namespace norvane::calc
