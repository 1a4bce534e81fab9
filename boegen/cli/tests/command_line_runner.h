#pragma once
// Runs the command line through its library entry and keeps what it said.

#include <QString>
#include <QStringList>

namespace boegen::cli::testing {

struct CommandResult {
    int exitCode = -1;
    QString out;
    QString err;
};

CommandResult RunBoegen(const QStringList& arguments);

} // namespace boegen::cli::testing
