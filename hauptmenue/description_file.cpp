/*
 * Finds a description file, reads it up to the size cap and turns the bytes into text, so a caller
 * gets either the whole text or an exception.
 */
#include "description_file.h"

#include "description_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace hauptmenue {

CannotOpenFile::CannotOpenFile(const QString& fileName)
    : common::FileError(QStringLiteral("Cannot open file ") + fileName)
{
}

TextExceedsMemoCapacity::TextExceedsMemoCapacity() : common::FileError(QStringLiteral("Text exceeds memo capacity")) {}

QString InstalledDataFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/wahlfix-suite"));
}

QString ReadDescriptionFile(const QString& fileName, const QString& dataFolder)
{
    const QString installed = QDir(dataFolder).filePath(fileName);
    // When neither place has the file the bare name is kept, and open() then fails with the usual
    // exception.
    QFile file(QFile::exists(fileName) || !QFile::exists(installed) ? fileName : installed);
    if (!file.open(QIODevice::ReadOnly))
        throw CannotOpenFile(fileName);
    // One byte beyond the cap tells a file that is too large, also one whose
    // size is not known in advance.
    const QByteArray bytes = file.read(kDescriptionSizeCap + 1);
    // A failed read may return fewer bytes, which would otherwise pass for a short file.
    if (file.error() != QFileDevice::NoError)
        throw CannotOpenFile(fileName);
    if (bytes.size() > kDescriptionSizeCap)
        throw TextExceedsMemoCapacity();
    return WithUniformLineBreaks(DecodeDescription(bytes));
}

} // namespace hauptmenue
