#pragma once
// Where everything a reader needs stands on a printed page, in millimetres
// from the top left corner of an A4 page (210 × 297). It follows from the
// number of questions, of options (of each question, when they differ) and
// of student number digits and the sheet's layout alone, so the reader finds
// every box again from the test file and the page's QR code.

#include "model/exam_definition.h"
#include "model/qr_payload.h"
#include "model/read_page.h"
#include "model/sheet_layout.h"

#include "question_layout.h"

#include <QPointF>
#include <QRectF>

#include <array>
#include <vector>

namespace boegen::sheet {

inline constexpr double kPageWidthMm = 210.0;
inline constexpr double kPageHeightMm = 297.0;
inline constexpr double kMmPerInch = 25.4;

struct QuestionBoxes {
    int question = 1;            // from 1
    std::vector<QRectF> options; // one box per option of this question, A first
};

struct PageGeometry {
    int page = 1; // page of a copy, from 1
    // Centres of the four filled square corner marks: top left, top right,
    // bottom right, bottom left.
    std::array<QPointF, 4> cornerMarkCentres;
    double cornerMarkSizeMm = 0.0; // side of each square
    QRectF qrCode;                 // the QR code with its quiet zone (white)
    QRectF nameField;              // the line where the student writes the name
    std::vector<QuestionBoxes> questions;
    // The student number grid (when the test has one: on page 1, on a
    // master printed now on every page):
    // idDigitBoxes[column][digit], digits 0…9 top to bottom.
    std::vector<std::array<QRectF, 10>> idDigitBoxes;
};

class SheetGeometry {
public:
    // Every question with optionCount options.
    SheetGeometry(int questionCount, int optionCount, int idDigits,
                  model::SheetLayout layout = model::SheetLayout::NumberedCopy);
    // Each question with its own options. The columns are as wide as the
    // most options need, so a test of alike questions is laid out as
    // always; a question of fewer options has its boxes from A on and none
    // beyond its last.
    SheetGeometry(const model::ExamDefinition& definition, model::SheetLayout layout);

    model::SheetLayout Layout() const { return layout_; }

    int PageCount() const;
    // The questions printed on a page (from 1 to PageCount()).
    int FirstQuestionOn(int page) const;
    int LastQuestionOn(int page) const;
    // page from 1 to PageCount().
    PageGeometry Page(int page) const;
    // The question rows and columns behind the boxes, for the painter.
    QuestionLayout Questions() const;

    // Side of an answer box and the stroke its printed border has. A box's
    // rect is the outer edge of its border; the border lies inside it.
    static double BoxSizeMm();
    static double BoxBorderMm();

private:
    int OptionCountOf(int question) const;

    int questionCount_;
    int optionCount_;               // the most options of any question
    std::vector<int> optionCounts_; // of each question; empty when all have optionCount_
    int idDigits_;
    model::SheetLayout layout_;
};

// The geometry a page of this test was printed with, as its QR code says.
// The payload must fit the definition (model::ForeignPageReason empty).
SheetGeometry PrintedGeometry(const model::ExamDefinition& definition, const model::QrPayload& payload);

// The geometry a stored page was read by (the file keeps no QR code): a
// page after the first with boxes of the number grid comes from a master
// printed with the grid on every page; every other page lies as on a
// numbered copy, the masters printed before included.
SheetGeometry ReadGeometry(const model::ExamDefinition& definition, const model::ReadPage& page);

} // namespace boegen::sheet
