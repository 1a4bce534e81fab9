#pragma once
// The definition's rows in a test file: read back and written table by table.

#include "model/exam_definition.h"

#include <QSqlDatabase>
#include <QString>

namespace boegen::store {

// Throws ExamFileError (the file is damaged) for rows that break a rule.
model::ExamDefinition ReadDefinition(const QSqlDatabase& database, const QString& path);

// Each replaces its table's rows; inside the caller's transaction.
void WriteTestRow(const QSqlDatabase& database, const QString& path, const model::ExamDefinition& definition);
void WriteKey(const QSqlDatabase& database, const QString& path, const std::vector<model::OptionSet>& key);
void WriteClassList(const QSqlDatabase& database, const QString& path, const std::vector<model::Student>& students);
void WriteGrades(const QSqlDatabase& database, const QString& path,
                 const std::array<model::GradeLimit, model::kGradeCount>& grades);
void WriteDefinition(const QSqlDatabase& database, const QString& path, const model::ExamDefinition& definition);

// 16 lower-case hex digits.
bool IsTestId(const QString& text);

} // namespace boegen::store
