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
    // One question per question of the definition (store::ExamFile::Questions).
    QuestionPaper(const model::ExamDefinition& definition, const std::vector<model::Question>& questions);
    ~QuestionPaper();
    QuestionPaper(QuestionPaper&&) noexcept;
    QuestionPaper& operator=(QuestionPaper&&) noexcept;

    // The pages are laid out once; every copy has the same.
    int PageCount() const;
    // The questions (from 1) on a page (from 1).
    int FirstQuestionOn(int page) const;
    int LastQuestionOn(int page) const;

    // Page `page` of the paper of copy `copy` (model::kMasterCopy: the
    // master for the copier), on a painter in millimetres. A printed name
    // stands on the name line.
    void PaintPage(QPainter& painter, int copy, int page, const QString& printedName = {}) const;

private:
    struct Block;
    model::ExamDefinition definition_;
    std::vector<std::unique_ptr<Block>> blocks_; // one per question, in order
    int pageCount_ = 1;
    bool kindsMix_ = false; // one and several right answers: the latter marked
};

} // namespace boegen::sheet
