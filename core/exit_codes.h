// exit_codes.h - the exit statuses of norvane-calc's runs, also of one an output's failure ends.
#pragma once

namespace norvane {

inline constexpr int kExitOk = 0;          // every result computed
inline constexpr int kExitFailed = 1;      // the library reported a failure
inline constexpr int kExitUsage = 2;       // the command line or one of its values is wrong
inline constexpr int kExitInputOutput = 3; // a standard stream or an output file failed

} // namespace norvane
