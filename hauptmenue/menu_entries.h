#pragma once
// The three programs of the menu: which button starts which program and
// which description file it shows. The names are fixed, never built from input.

namespace hauptmenue {

struct MenuEntry {
    int hintValue;               // ShownHint while its description is shown
    const char* programName;     // started by bare name, found in the current folder or on PATH
    const char* descriptionFile; // read from the current folder
};

inline constexpr MenuEntry kFuehrerscheinEntry{1, "fuehrerschein", "fuehrerschein.txt"};
inline constexpr MenuEntry kBoegenEntry{2, "boegen", "boegen.txt"};
inline constexpr MenuEntry kOptimalerTestEntry{3, "wahlfix", "optimaler_test.txt"};

} // namespace hauptmenue
