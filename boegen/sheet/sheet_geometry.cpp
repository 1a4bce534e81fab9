#include "sheet_geometry.h"

#include "id_grid_layout.h"
#include "question_layout.h"
#include "sheet_measures.h"

#include "model/exam_definition.h"

#include <stdexcept>

namespace boegen::sheet {

using namespace measures;

SheetGeometry::SheetGeometry(int questionCount, int optionCount, int idDigits)
    : questionCount_(questionCount), optionCount_(optionCount), idDigits_(idDigits)
{
    if (questionCount < 1 || optionCount < 1 || idDigits < 0 || idDigits > model::kMaxIdDigits)
        throw std::invalid_argument("sheet geometry: counts out of range");
}

int SheetGeometry::PageCount() const
{
    return QuestionLayout(questionCount_, optionCount_, idDigits_ > 0).PageCount();
}

int SheetGeometry::FirstQuestionOn(int page) const
{
    return QuestionLayout(questionCount_, optionCount_, idDigits_ > 0).FirstQuestionOn(page);
}

int SheetGeometry::LastQuestionOn(int page) const
{
    return QuestionLayout(questionCount_, optionCount_, idDigits_ > 0).LastQuestionOn(page);
}

PageGeometry SheetGeometry::Page(int page) const
{
    const QuestionLayout layout(questionCount_, optionCount_, idDigits_ > 0);
    PageGeometry geometry;
    geometry.page = page;
    const double left = kCornerMarkInset;
    const double top = kCornerMarkInset;
    const double right = kPageWidthMm - kCornerMarkInset;
    const double bottom = kPageHeightMm - kCornerMarkInset;
    geometry.cornerMarkCentres = {QPointF(left, top), QPointF(right, top), QPointF(right, bottom),
                                  QPointF(left, bottom)};
    geometry.cornerMarkSizeMm = kCornerMarkSize;
    geometry.qrCode = kQrRect;
    geometry.nameField = kNameField;
    for (int question = layout.FirstQuestionOn(page); question <= layout.LastQuestionOn(page); ++question) {
        QuestionBoxes boxes;
        boxes.question = question;
        for (int option = 0; option < optionCount_; ++option)
            boxes.options.push_back(layout.OptionBox(question, option));
        geometry.questions.push_back(std::move(boxes));
    }
    if (page == 1) {
        for (int column = 0; column < idDigits_; ++column) {
            std::array<QRectF, 10> digits;
            for (int digit = 0; digit < 10; ++digit)
                digits[digit] = IdDigitBox(column, digit);
            geometry.idDigitBoxes.push_back(digits);
        }
    }
    return geometry;
}

double SheetGeometry::BoxSizeMm()
{
    return kBoxSize;
}

double SheetGeometry::BoxBorderMm()
{
    return kBoxBorder;
}

} // namespace boegen::sheet
