#pragma once
// Files written by tests, byte for byte.

#include <QByteArray>
#include <QString>

namespace boegen::testsupport {

// Throws std::runtime_error (a failed test) when the file cannot be written whole.
void WriteBytes(const QString& path, const QByteArray& bytes);

} // namespace boegen::testsupport
