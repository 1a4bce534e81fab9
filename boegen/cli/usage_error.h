#pragma once
// A wrong call of the command line: a missing or unknown option, a value
// that cannot be read, a file that does not suit the verb. The message is
// German and names the option, field or file; the exit code is 1.

#include <QString>

#include <stdexcept>

namespace boegen::cli {

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

} // namespace boegen::cli
