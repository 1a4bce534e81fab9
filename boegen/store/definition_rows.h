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
// No rows for a test of alike questions.
void WriteQuestionShapes(const QSqlDatabase& database, const QString& path,
                         const std::vector<model::QuestionShape>& shapes);
void WriteClassList(const QSqlDatabase& database, const QString& path, const std::vector<model::Student>& students);
// Rows the table grades takes (its positions are checked as 1 … 6); the
// table further_grades takes positions 7 … model::kMaxGrades.
inline constexpr int kGradesTableRows = 6;
static_assert(model::kMaxGrades == 20, "further_grades checks its positions up to 20");

// Rows 1 to 6 go into grades, further rows (the 15-point scale) into
// further_grades, so a table of six rows is stored as before.
void WriteGrades(const QSqlDatabase& database, const QString& path, const model::GradeTable& grades);
// No rows for a test that is not shuffled.
void WriteShuffling(const QSqlDatabase& database, const QString& path, const model::Shuffling& shuffling);
void WriteDefinition(const QSqlDatabase& database, const QString& path, const model::ExamDefinition& definition);

// 16 lower-case hex digits.
bool IsTestId(const QString& text);

} // namespace boegen::store
