#pragma once
// The orders a shuffled test is printed in: every numbered copy (or every
// group of a master) its own order of the questions and of each question's
// options. Drawn once and kept in the test file, never drawn again, so that
// a printed copy is graded by the order it shows. Plain data of the
// definition; the rules and the drawing are in shuffling.h.

#include <QString>

#include <vector>

namespace boegen::model {

enum class ShuffleMode {
    None,      // every copy in the order the test was written
    Questions, // each copy its own order of the questions
    Options,   // each copy its own order of every question's options
    Both,
};

inline constexpr int kMinGroups = 2;
inline constexpr int kMaxGroups = 4; // groups A to D

// The order one printed version shows. Position p (from 0) holds the
// test's question questions[p] (from 0); its box in slot s (from 0, printed
// as letter s) is the question's option options[p][s] (from 0).
struct SheetOrder {
    std::vector<int> questions;
    std::vector<std::vector<int>> options;

    bool operator==(const SheetOrder&) const = default;
};

struct Shuffling {
    ShuffleMode mode = ShuffleMode::None;
    // 0: none. 2 … 4: groups A … D, one order each; a master is printed once
    // per group, and numbered copy n belongs to group ((n − 1) mod groups) + A.
    int groups = 0;
    // 16 lower-case hex digits, from which the orders were drawn; a new
    // seed is a new shuffle. Empty while not shuffled.
    QString seed;
    // One per version: per group with groups, else per numbered copy from 1
    // (orders of copies beyond the copies stay, so that lowering and raising
    // the copies brings back the same orders). Empty while not shuffled.
    std::vector<SheetOrder> orders;

    bool Active() const { return mode != ShuffleMode::None; }
    bool operator==(const Shuffling&) const = default;
};

} // namespace boegen::model
