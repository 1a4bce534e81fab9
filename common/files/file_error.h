#pragma once
// Failures of reading or writing a user's file. The message is German and
// names the file; the error box shows it.

#include <stdexcept>
#include <string>

#include <QString>

namespace common {

class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

} // namespace common
