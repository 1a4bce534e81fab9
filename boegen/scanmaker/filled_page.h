#pragma once
// A page of a sheet as a student filled it in: which boxes carry which
// mark. Drawn onto the project's own rendered sheet.

#include "mark_kind.h"

#include "model/box_decision.h"
#include "model/exam_definition.h"
#include "model/sheet_layout.h"

#include <QImage>
#include <QString>

#include <random>
#include <span>
#include <vector>

namespace boegen::scanmaker {

struct BoxMark {
    int question = 0;  // from 1; 0 for a box of the student number grid
    int option = 0;    // from 0 (A); for the number grid: the digit
    int idColumn = -1; // column of the number grid, from 0; -1 for answer boxes
    MarkKind kind = MarkKind::Cross;
};

struct FilledPage {
    int copy = 1;               // from 1; model::kMasterCopy on a master
    int page = 1;               // from 1
    std::vector<BoxMark> marks; // boxes not listed stay empty
    // How the sheet was printed; a master's layout goes with kMasterCopy.
    model::SheetLayout layout = model::SheetLayout::NumberedCopy;
    int group = 0; // the master's group in a test of groups (from 1)
    // Question rows a highlighter stripe runs along (drawn over the marks);
    // it changes no box's decision.
    std::vector<int> highlightedQuestions = {};
};

// A cross in the grid box of each digit (page 1 of a test with a grid).
std::vector<BoxMark> StudentNumberMarks(const QString& digits);

// The page rendered at dpi with every mark drawn; RGB, white paper.
QImage DrawFilledPage(const model::ExamDefinition& definition, const FilledPage& filled, double dpi,
                      std::mt19937& random);

// What the reader must decide for a box of the page (Empty when unmarked).
model::BoxDecision ExpectedDecisionOf(const FilledPage& filled, int question, int option, int idColumn);

// Marks as a class fills in: mostly one clear cross or tick per question,
// now and then a withdrawn box with a new mark, and each box with
// doubtfulShare chance a doubtful drawing; on a page with the number grid a
// full student number. In the layout printed now for the copy.
FilledPage RandomFilledPage(const model::ExamDefinition& definition, int copy, int page, std::mt19937& random,
                            double doubtfulShare = 0.03);
// The same on a sheet of the given layout (a master printed before).
FilledPage RandomFilledPage(const model::ExamDefinition& definition, model::SheetLayout layout, int copy, int page,
                            std::mt19937& random, double doubtfulShare = 0.03);

// Every box of the page drawn at random with one of the kinds or left
// empty (each with the same chance): the hardest page for the reader.
FilledPage EveryKindPage(const model::ExamDefinition& definition, int copy, int page, std::mt19937& random,
                         std::span<const MarkKind> kinds = kAllMarkKinds);

// Highlighter stripes along count of the page's question rows, chosen at random.
void HighlightQuestions(const model::ExamDefinition& definition, FilledPage& filled, int count, std::mt19937& random);

} // namespace boegen::scanmaker
