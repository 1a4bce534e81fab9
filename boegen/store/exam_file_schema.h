#pragma once
// The tables of a test file (schema version kSchemaVersion).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace boegen::store {

// Creates every table and sets application_id and user_version; inside the
// caller's transaction.
void CreateSchema(const QSqlDatabase& database, const QString& path);

// One query per table that names every column it must have; preparing them
// fails on a file whose tables are missing or different.
QStringList SchemaProbes();

} // namespace boegen::store
