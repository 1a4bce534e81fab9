/*
 * Replaces a file's content with the given bytes and throws if any step fails.
 */
#include "test_files.h"

#include <QFile>

#include <stdexcept>

namespace boegen::testsupport {

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // flush() forces buffered bytes out here, because a failure while the destructor closes the
    // file would go unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace boegen::testsupport
