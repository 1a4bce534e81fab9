#pragma once
// The open database behind a ExamFile and the definition it holds (kept in
// memory; every change goes to the file first).

#include "exam_file.h"

#include "question_rows.h"

#include "output/protected_files.h"

#include <QSqlDatabase>

#include <functional>

namespace boegen::store {

struct ExamFile::Connection {
    // Opens path; the file must have passed CheckExamFile.
    Connection(QString path, OpenMode mode);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase Database() const;

    // Which tables a definition change writes.
    // The orders of a shuffled test are kept fitting every change (model::FitShuffling)
    // and stored whenever they change.
    enum Tables { TestRow = 1, Key = 2, ClassList = 4, Grades = 8, Shapes = 16, All = 31 };
    // In one transaction: reads the definition as the file holds it (another
    // window may have changed it), applies change, checks the result
    // (InvalidInput) and stores the given tables.
    void ChangeDefinition(const std::function<void(model::ExamDefinition&)>& change, int tables);

    // The same for the questions with their texts: change edits the
    // questions as the file holds them; the shapes, the question count and
    // the key then follow from the questions and the grade table is scaled
    // to their number.
    // Every question is checked, a layout change is refused once pages are
    // read, and so are a new order of the questions (QuestionsMoved) or of
    // a question's options (OptionsMoved) and a change of "Antworten nicht
    // mischen". Only the rows of questions that changed are written.
    // movedFrom, when the change fills it: the index each question had
    // before (a move), so that a shuffled test's copies keep showing the
    // same questions.
    // Shuffle::Given: the change set the shuffle itself (the orders stored
    // before, brought back by an undo); it is checked, not fitted anew.
    enum class Order { Kept, QuestionsMoved, OptionsMoved };
    enum class Shuffle { Fitted, Given };
    void ChangeQuestions(const std::function<void(model::ExamDefinition&, std::vector<model::Question>&)>& change,
                         Order order, const std::vector<int>* movedFrom = nullptr, Shuffle shuffle = Shuffle::Fitted);

    QString path;
    QString name; // of the Qt connection
    OpenMode mode = OpenMode::ReadWrite;
    // No output may replace the file while it is open.
    output::ProtectedFile protection;
    model::ExamDefinition definition;
};

// The definition for these questions: their shapes (and with them the
// question count), the key from the options marked right, the grades scaled
// to the count; each question checked (InvalidInput naming it).
void FitDefinitionToQuestions(model::ExamDefinition& definition, const std::vector<model::Question>& questions);

// "Frage 3" or "Frage 3 („Zellkern“)" for messages.
QString QuestionLabel(int question, const model::Question& texts);

// The grade table for a new question count: the default table stays the
// default; a table of the teacher's own keeps its shares of the points.
model::GradeTable GradesForQuestionCount(const model::GradeTable& grades, int oldCount, int newCount);

} // namespace boegen::store
