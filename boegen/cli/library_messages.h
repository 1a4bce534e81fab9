#pragma once
// While a verb runs, the libraries' own messages (Qt's warnings, poppler's
// complaints about a damaged PDF, debug output switched on by
// QT_LOGGING_RULES) stay off the terminal: a verb prints only its German
// texts. Critical and fatal messages still pass.

#include <QtGlobal>

namespace boegen::cli {

// For the program: from now until it ends, also while Qt starts and while
// it unloads its plugins after main.
void FilterLibraryMessagesForGood();

// For one call of the command line from a library user (the tests).
class LibraryMessageFilter {
public:
    LibraryMessageFilter();
    ~LibraryMessageFilter();
    LibraryMessageFilter(const LibraryMessageFilter&) = delete;
    LibraryMessageFilter& operator=(const LibraryMessageFilter&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace boegen::cli
