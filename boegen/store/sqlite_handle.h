#pragma once
// SQLite's own handle behind a Qt connection, for what Qt does not offer
// (the backup API, whether a transaction is open).

#include <QSqlDatabase>

struct sqlite3;

namespace boegen::store {

// Null when the connection is not an open SQLite one.
sqlite3* SqliteHandle(const QSqlDatabase& database);

} // namespace boegen::store
