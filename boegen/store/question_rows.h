#pragma once
// The texts of the questions in a test file (tables question_texts,
// option_texts and question_images), read back and written question by
// question. What is right is never stored here: it is the answer key's.
// A question without texts has no rows at all.

#include "exam_file.h"

#include "model/exam_definition.h"
#include "model/question.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace boegen::store {

// One question per question of definition, its options and rightness from
// the definition and its key, its texts from the rows (empty without).
// With QuestionImages::Left the images keep their names and lose their bytes.
// Throws ExamFileError (the file is damaged) for rows that break a rule.
std::vector<model::Question> ReadQuestions(const QSqlDatabase& database, const QString& path,
                                           const model::ExamDefinition& definition, ExamFile::QuestionImages images);

bool HasQuestionRows(const QSqlDatabase& database, const QString& path);

// "Antworten nicht mischen" of each of the questions (index question − 1).
std::vector<bool> KeptOptionOrders(const QSqlDatabase& database, const QString& path, int questionCount);
// The same of questions already read.
std::vector<bool> KeptOptionOrders(const std::vector<model::Question>& questions);

// Replaces the rows of question (from 1) by those of texts; inside the
// caller's transaction. A question without texts leaves no rows.
void WriteQuestionRows(const QSqlDatabase& database, const QString& path, int question, const model::Question& texts);

// Drops the rows of questions and options the definition no longer has
// (after fewer questions or options); inside the caller's transaction.
void DropQuestionRowsBeyond(const QSqlDatabase& database, const QString& path, const model::ExamDefinition& definition);

} // namespace boegen::store
