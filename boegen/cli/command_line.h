#pragma once
// The command line of the sheet program: "boegen VERB …" works without a
// display and never opens a window.
//   create, sheets, info, read, marks, grade, export
// Exit codes: 0 done, 1 bad input or a report not written, 2 internal error
// (exit_codes.h).

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace boegen::cli {

// arguments: everything after the program's name. Reports go to out,
// messages and the progress line to err.
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);
// errIsTerminal: whether a progress line may be drawn on err;
// cancelRequested: asked between steps of long work.
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err, bool errIsTerminal,
                   const std::function<bool()>& cancelRequested);

// Whether these arguments (after the program's name) ask for the command
// line rather than the window: a verb or an option comes first. No
// arguments, or a single file to open, belong to the window.
bool IsCommandLineCall(const QStringList& arguments);

} // namespace boegen::cli
