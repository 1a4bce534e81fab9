#pragma once
// Opening checks every stored row against the definition (see
// stored_row_rules.h), on the check's read-only connection, so a refused
// file keeps every byte. Each throws StoredRowError for the first row at
// fault.

#include "model/exam_definition.h"

#include <QSqlDatabase>
#include <QString>

namespace boegen::store {

// The single row of the test, then the definition's other tables with its
// counts; both before the definition is read.
void CheckDefinitionRows(const QSqlDatabase& database, const QString& path);
// Scans, decisions and the rest, against the definition read.
void CheckReadingRows(const QSqlDatabase& database, const QString& path, const model::ExamDefinition& definition);

} // namespace boegen::store
