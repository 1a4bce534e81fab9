#pragma once
// The tables of a test file (schema version kSchemaVersion) and the steps
// that bring a file of an older version up to it.
//
// A step only adds tables (never changes or drops a column), so a file of
// an older version holds everything a newer one needs except empty tables.
// A new file is built as version 1 and then taken through every step, so a
// new file and an upgraded one have the same tables.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace boegen::store {

// Creates every table and sets application_id and user_version; inside the
// caller's transaction.
void CreateSchema(const QSqlDatabase& database, const QString& path);

// The file's user_version (0 when it cannot be read as a number).
int SchemaVersionOf(const QSqlDatabase& database, const QString& path);

// Takes a file of version fromVersion (1 … kSchemaVersion) to kSchemaVersion
// and sets user_version; inside the caller's transaction, so an upgrade is
// stored completely or not at all. Nothing stored before is changed.
void UpgradeSchema(const QSqlDatabase& database, const QString& path, int fromVersion);

// For a file of an older version opened read-only: the tables it lacks, empty
// and only for this connection (SQLite's temporary tables), so that reading
// works as on a current file while the file stays unchanged.
void AddMissingTablesForReading(const QSqlDatabase& database, const QString& path, int fromVersion);

// One query per table of that version that names every column it must
// have; preparing them fails on a file whose tables are missing or different.
QStringList SchemaProbes(int version);

} // namespace boegen::store
