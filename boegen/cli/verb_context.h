#pragma once
// What every verb of the command line works with: where its report and its
// messages go, whether a progress line may be drawn, and whether the user
// asked to stop.

#include <QTextStream>

#include <functional>

namespace boegen::cli {

struct VerbContext {
    QTextStream& out;
    QTextStream& err;
    // True only when err is a terminal: a progress line that rewrites itself
    // would garble a log file.
    bool showProgress = false;
    // Asked between steps of long work (Ctrl+C on the terminal).
    std::function<bool()> cancelRequested = [] { return false; };
};

} // namespace boegen::cli
