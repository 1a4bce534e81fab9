#pragma once
// The German texts printed on a sheet.

#include "model/exam_definition.h"

#include <QString>

namespace boegen::sheet {

// "Genau eine Antwort ist richtig." or "Mehrere Antworten können richtig sein."
QString AnswerHint(model::AnswerMode mode);
// The hint of the test's kind; where one and several right answers mix,
// which questions may have several (their number is marked).
QString AnswerHint(const model::ExamDefinition& definition);
// "12", or "12*" for a question marked as having several right answers.
QString QuestionNumberLabel(int question, bool severalRightMarked);
// How to mark an answer: a cross in its box.
QString MarkInstruction();
// How to take a cross back: fill the box completely.
QString WithdrawInstruction();
QString WithdrawNote();
QString IdGridHeading();
// "Exemplar 3 – Nicht kopieren …": a numbered copy counts once only.
QString CopyLabel(int copy);
// On the master for the copier.
QString MasterLabel();
// "Gruppe B", large on every page of a group's sheets and papers; empty for 0.
QString GroupLabel(int group);
QString PageLabel(int page, int pageCount); // "Seite 1 von 2"

// The question paper's: "Exemplar 3", "Aufgaben – Seite 1 von 2", where
// its answers go, and the note under a question with several right answers
// where the kinds mix.
QString QuestionPaperCopyLabel(int copy);
QString QuestionPaperPageLabel(int page, int pageCount);
QString QuestionPaperInstruction();
QString SeveralRightNote();

} // namespace boegen::sheet
