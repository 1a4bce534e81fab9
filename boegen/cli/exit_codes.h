#pragma once
// What the command line hands back to the shell.

namespace boegen::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitBadInput = 1;      // a wrong argument, a missing or unusable file, output not written
inline constexpr int kExitInternalError = 2; // a fault of the program itself

} // namespace boegen::cli
