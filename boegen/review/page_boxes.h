#pragma once
// The boxes of one read page with their place on the printed sheet, for
// drawing them over the stored page image and finding the one clicked.

#include "model/read_page.h"
#include "model/exam_definition.h"

#include <QRectF>
#include <QSizeF>

#include <compare>
#include <vector>

namespace boegen::review {

// One box of a copy's page: question from 1 (0 for the student number grid),
// option from 0 (the digit in the grid), idColumn -1 for answer boxes.
struct BoxId {
    int question = 0;
    int option = 0;
    int idColumn = -1;

    bool IsAnswerBox() const { return question > 0; }
    auto operator<=>(const BoxId&) const = default;
};

struct PlacedBox {
    BoxId id;
    QRectF rectMm; // on the A4 page, from its top left corner
    model::BoxDecision decision = model::BoxDecision::Empty;
    model::DecisionSource source = model::DecisionSource::Reader;
    double darkness = 0.0;
    bool rightOption = false; // part of the answer key
};

// The read boxes of page that the sheet of this definition has; boxes
// beyond its questions, options or number columns are left out. sheetKey:
// the key as the copy's sheet shows it (a shuffled copy's own, see
// evaluation::StudentRow), by place from 1.
std::vector<PlacedBox> PlaceBoxes(const model::ReadPage& page, const model::ExamDefinition& definition,
                                  const std::vector<model::OptionSet>& sheetKey);

// A rectangle in millimetres on the page as pixels of a picture of the
// whole page (the stored straightened page, or the page drawn on screen).
QRectF MmToPicture(const QRectF& rectMm, const QSizeF& pictureSize);

} // namespace boegen::review
