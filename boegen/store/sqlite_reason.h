#pragma once
// German reasons for SQLite's failures, for messages a user reads.

#include <QSqlError>
#include <QString>

namespace boegen::store {

// A short German reason for an SQLite result code (primary or extended),
// with SQLite's own text appended for the rare cases without one.
QString SqliteReason(int resultCode, const QString& sqliteText);
QString SqliteReason(const QSqlError& error);

// Whether another connection held the lock for longer than SQLite waits
// (SQLITE_BUSY, SQLITE_LOCKED): the file is fine, another program is writing it.
bool IsBusy(const QSqlError& error);

} // namespace boegen::store
