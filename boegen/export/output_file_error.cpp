/*
 * Looks at the disk to find why a file could not be written and returns the error for the caller
 * to throw.
 */
#include "output_file_error.h"

#include <QDir>
#include <QFileInfo>

namespace boegen::exporting {

common::FileError OutputFileError(const QString& path, const QString& systemReason)
{
    const QFileInfo file(path);
    // A bare file name is resolved against the working directory, so the message can name a real
    // folder.
    const QFileInfo folder(file.absolutePath());
    QString reason;
    // The folder comes first, since nothing about the file matters without it. A directory of the
    // same name is tested before exists(), which is true for directories too.
    if (!folder.exists()) {
        reason = QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(QDir::toNativeSeparators(folder.filePath()));
    } else if (!folder.isWritable()) {
        reason = QStringLiteral("Im Ordner „%1“ darf nicht geschrieben werden.")
                     .arg(QDir::toNativeSeparators(folder.filePath()));
    } else if (file.isDir()) {
        reason = QStringLiteral("Unter diesem Namen gibt es schon einen Ordner.");
    } else if (file.exists() && !file.isWritable()) {
        reason = QStringLiteral("Die vorhandene Datei ist schreibgeschützt.");
    } else {
        reason = QStringLiteral("Das System meldet: %1").arg(systemReason);
    }
    return common::FileError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden. %2").arg(path, reason));
}

} // namespace boegen::exporting
