/*
 * Works out where each text, line and box of an answer sheet goes, in millimetres from the top
 * left corner of an A4 page, and draws nothing itself. Page starts with an empty SheetPage and
 * adds header, column heads, question rows and page number to it. The two row capacities decide
 * both the number of pages and the questions on each, so these always fit together. The row tops
 * are constants, not measured from the headers, and must be changed along with them. Results
 * depend only on the settings, so pages can be asked for in any order.
 */
#include "answer_sheet_layout.h"

#include <algorithm>
#include <utility>

namespace boegen {

namespace {

// All measures in millimetres.
constexpr double kLeft = 20.0;
// Leaves the same 20 mm margin as on the left, A4 being 210 mm wide.
constexpr double kRight = 190.0;
constexpr double kTop = 18.0;
constexpr double kRowsBottom = 277.0;
constexpr double kFooterTop = 280.0;

constexpr double kTextHeight = 3.5; // about 10 pt
constexpr double kTitleHeight = 5.0;
constexpr double kFooterHeight = 3.0;

constexpr double kRowHeight = 8.0;
constexpr double kNumberWidth = 12.0;
constexpr double kFirstCellLeft = 38.0;
// Ten cells from 38 mm on end at 188 mm, just inside the right edge; an eleventh would pass it.
constexpr double kCellWidth = 15.0;
constexpr double kBoxSize = 5.0;
constexpr int kRowsPerGuideLine = 5;

// The row tops that follow from the two headers (see AddFullHeader and
// AddShortHeader): full header 34 mm, short header 16 mm, column heads 9 mm.
constexpr double kFirstPageRowsTop = kTop + 34.0 + 9.0;
// The first question row starts at 61 mm on the first page and at 43 mm on the others.
constexpr double kFollowingPageRowsTop = kTop + 16.0 + 9.0;

// Cuts off a row that would fit only in part: (277 - 61) / 8 gives 27 rows on the first page, (277
// - 43) / 8 = 29.25 gives 29 on the others.
constexpr int RowsBetween(double top, double bottom)
{
    return static_cast<int>((bottom - top) / kRowHeight);
}

SheetText Text(QRectF rect, QString text, double height = kTextHeight,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    SheetText item;
    item.rect = rect;
    item.text = std::move(text);
    item.heightMm = height;
    item.alignment = alignment;
    return item;
}

// A label such as "Name:" followed by a line to write on, ending at lineEnd.
void AddWritingField(SheetPage& page, const QString& label, double left, double labelWidth,
                     double lineEnd, double top)
{
    page.texts.push_back(Text({left, top, labelWidth, 6.0}, label));
    // The line lies 1 mm above the bottom of the 6 mm label box, near the foot of the letters.
    const double baseline = top + 5.0;
    page.writingLines.emplace_back(left + labelWidth, baseline, lineEnd, baseline);
}

} // namespace

AnswerSheetLayout::AnswerSheetLayout(AnswerSheetSettings settings) : settings_(std::move(settings))
{
}

int AnswerSheetLayout::RowsOnFirstPage()
{
    return RowsBetween(kFirstPageRowsTop, kRowsBottom);
}

int AnswerSheetLayout::RowsOnFollowingPage()
{
    return RowsBetween(kFollowingPageRowsTop, kRowsBottom);
}

// Rounds the rows beyond the first page up to whole pages: 27 questions need one page, 28 need (1
// + 28) / 29 = 1 more, 57 need (30 + 28) / 29 = 2 more. Without questions there is still one page.
int AnswerSheetLayout::PageCount() const
{
    const int beyondFirst = std::max(0, settings_.questionCount - RowsOnFirstPage());
    return 1 + (beyondFirst + RowsOnFollowingPage() - 1) / RowsOnFollowingPage();
}

// Page 1 starts with question 28, page 2 with 57. The page is not checked against PageCount.
int AnswerSheetLayout::FirstQuestionOn(int page) const
{
    return page == 0 ? 1 : RowsOnFirstPage() + (page - 1) * RowsOnFollowingPage() + 1;
}

int AnswerSheetLayout::LastQuestionOn(int page) const
{
    const int rows = page == 0 ? RowsOnFirstPage() : RowsOnFollowingPage();
    // The last page may be partly filled: with 40 questions page 1 ends at 40, not 56. Without
    // questions this gives 0, below the first question, so no row is added.
    return std::min(settings_.questionCount, FirstQuestionOn(page) + rows - 1);
}

QString AnswerSheetLayout::AnswerHint() const
{
    return settings_.severalRightAnswers ? QStringLiteral("Mehrere Antworten können richtig sein.")
                                         : QStringLiteral("Genau eine Antwort ist richtig.");
}

SheetPage AnswerSheetLayout::Page(int page) const
{
    SheetPage sheetPage;
    if (page == 0)
        AddFullHeader(sheetPage);
    else
        AddShortHeader(sheetPage);
    // Heads and rows get the same top, which keeps the letters above their boxes on both kinds of
    // page.
    const double rowsTop = page == 0 ? kFirstPageRowsTop : kFollowingPageRowsTop;
    AddColumnHeads(sheetPage, rowsTop);
    AddQuestionRows(sheetPage, page, rowsTop);
    AddPageNumber(sheetPage, page);
    return sheetPage;
}

// Fills the 34 mm counted in kFirstPageRowsTop: title to 13, writing fields from 16 to 22, hint
// from 25 to 31, closing line at 33. Anything lower would run into the column heads, which begin
// at 35.
void AnswerSheetLayout::AddFullHeader(SheetPage& page) const
{
    SheetText title = Text({kLeft, kTop, kRight - kLeft, 13.0}, settings_.title, kTitleHeight);
    title.bold = true;
    title.wraps = true;
    page.texts.push_back(title);

    const double fieldsTop = kTop + 16.0;
    AddWritingField(page, QStringLiteral("Name:"), kLeft, 14.0, 105.0, fieldsTop);
    AddWritingField(page, QStringLiteral("Klasse:"), 110.0, 15.0, 145.0, fieldsTop);
    AddWritingField(page, QStringLiteral("Datum:"), 150.0, 14.0, kRight, fieldsTop);

    page.texts.push_back(Text({kLeft, kTop + 25.0, kRight - kLeft, 6.0}, AnswerHint()));
    page.writingLines.emplace_back(kLeft, kTop + 33.0, kRight, kTop + 33.0);
}

// Uses 16 mm, with room for one title line only, so a long title is shortened here instead of
// wrapped. The name is asked for again on each further page.
void AnswerSheetLayout::AddShortHeader(SheetPage& page) const
{
    SheetText title = Text({kLeft, kTop, kRight - kLeft, 6.0}, settings_.title);
    title.bold = true;
    title.elides = true;
    page.texts.push_back(title);
    AddWritingField(page, QStringLiteral("Name:"), kLeft, 14.0, 105.0, kTop + 7.0);
    page.writingLines.emplace_back(kLeft, kTop + 15.0, kRight, kTop + 15.0);
}

void AnswerSheetLayout::AddColumnHeads(SheetPage& page, double rowsTop) const
{
    // The heads are 6 mm high and so end 2 mm above the first row.
    const double top = rowsTop - 8.0;
    page.texts.push_back(Text({kLeft, top, kNumberWidth + 6.0, 6.0}, QStringLiteral("Frage")));
    for (int option = 0; option < settings_.optionCount; ++option) {
        // Option 0 is A, option 3 is D. The text box spans the whole cell, so the centred letter
        // stands over the middle of the box below.
        SheetText letter = Text({kFirstCellLeft + option * kCellWidth, top, kCellWidth, 6.0},
                                QString(QChar(u'A' + option)), kTextHeight, Qt::AlignCenter);
        letter.bold = true;
        page.texts.push_back(letter);
    }
}

void AnswerSheetLayout::AddQuestionRows(SheetPage& page, int pageIndex, double top) const
{
    // Centres the 5 mm box in its 15 mm cell: the box of option B runs from 38 + 15 + 5 = 58 to 63
    // mm.
    const double boxInset = (kCellWidth - kBoxSize) / 2.0;
    const int first = FirstQuestionOn(pageIndex);
    const int last = LastQuestionOn(pageIndex);
    for (int question = first; question <= last; ++question) {
        const int row = question - first;
        const double rowTop = top + row * kRowHeight;
        page.texts.push_back(Text({kLeft, rowTop, kNumberWidth, kRowHeight}, QStringLiteral("%1.").arg(question),
                                  kTextHeight, Qt::AlignRight | Qt::AlignVCenter));
        for (int option = 0; option < settings_.optionCount; ++option)
            page.boxes.emplace_back(kFirstCellLeft + option * kCellWidth + boxInset,
                                    rowTop + (kRowHeight - kBoxSize) / 2.0, kBoxSize, kBoxSize);
        // Groups are counted from the top of the page, not by question number: page 1 starts with
        // 28 and gets its first line below 32. No line follows the last question of a page.
        const bool endsGroup = (row + 1) % kRowsPerGuideLine == 0;
        if (endsGroup && question < last) {
            const double bottom = rowTop + kRowHeight;
            page.guideLines.emplace_back(kLeft, bottom, kRight, bottom);
        }
    }
}

// Counts from 1 for the reader and within one copy, so the numbers begin again with each copy.
void AnswerSheetLayout::AddPageNumber(SheetPage& page, int pageIndex) const
{
    page.texts.push_back(Text({kLeft, kFooterTop, kRight - kLeft, 6.0},
                              QStringLiteral("Seite %1 von %2").arg(pageIndex + 1).arg(PageCount()),
                              kFooterHeight, Qt::AlignCenter));
}

} // namespace boegen
