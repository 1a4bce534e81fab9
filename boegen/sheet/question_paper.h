#pragma once
// The question paper the pupils read beside their answer sheet: every
// question with its text, numbered as on the sheet, each option as
// "A  text", on A4 pages with the answer sheet's fonts, margins and head
// (title, copy, name and class lines). A question is never split over a
// page break: it begins a new page, and one taller than a whole page stands
// alone on its page, made smaller until it fits. Images are made smaller to
// fit the column, never larger. Needs a QGuiApplication (fonts).

#include "model/exam_definition.h"
#include "model/question.h"

#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace boegen::sheet {

class QuestionPaper {
public:
    // One question per question of the definition (store::ExamFile::Questions),
    // in the order of a shuffled copy or group when given (model/shuffling.h).
    QuestionPaper(const model::ExamDefinition& definition, const std::vector<model::Question>& questions,
                  const model::SheetOrder* order = nullptr);
    ~QuestionPaper();
    QuestionPaper(QuestionPaper&&) noexcept;
    QuestionPaper& operator=(QuestionPaper&&) noexcept;

    // The pages are laid out once; every copy of the order has the same.
    int PageCount() const;
    // The questions (from 1) on a page (from 1).
    int FirstQuestionOn(int page) const;
    int LastQuestionOn(int page) const;

    // Page `page` of the paper of copy `copy` (model::kMasterCopy: the
    // master for the copier, of masterGroup in a test of groups), on a
    // painter in millimetres. A printed name stands on the name line, a
    // group large beside the title, as on the answer sheet.
    void PaintPage(QPainter& painter, int copy, int page, const QString& printedName = {}, int masterGroup = 0) const;

private:
    struct Block;
    model::ExamDefinition definition_;
    std::vector<std::unique_ptr<Block>> blocks_; // one per question, in order
    int pageCount_ = 1;
    bool kindsMix_ = false; // one and several right answers: the latter marked
};

} // namespace boegen::sheet
