#pragma once
// A consistent copy of an open database through SQLite's backup, written
// beside the target first and moved over it when complete.

#include <QSqlDatabase>
#include <QString>

namespace boegen::store {

// Throws ExamFileError naming targetPath; the target is untouched then.
void BackupDatabase(const QSqlDatabase& source, const QString& targetPath);

} // namespace boegen::store
