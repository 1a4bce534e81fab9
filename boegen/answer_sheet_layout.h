#pragma once
// Where everything of an answer sheet goes: the header with title, name,
// class and date, one numbered row per question with a box per option, and
// the page numbers. Rows flow over as many A4 pages as needed.

#include "answer_sheet_settings.h"
#include "sheet_page.h"

namespace boegen {

class AnswerSheetLayout {
public:
    explicit AnswerSheetLayout(AnswerSheetSettings settings);

    // Question rows on the first page (below the full header) and on every
    // further page (below a short header with the title and a name line).
    static int RowsOnFirstPage();
    static int RowsOnFollowingPage();

    // Pages of one sheet; every copy has as many.
    int PageCount() const;
    // The questions on a page, numbered from 1; page counts from 0.
    int FirstQuestionOn(int page) const;
    int LastQuestionOn(int page) const;

    SheetPage Page(int page) const;

    // "Genau eine Antwort ist richtig." or "Mehrere Antworten können richtig sein."
    QString AnswerHint() const;

private:
    void AddFullHeader(SheetPage& page) const;
    void AddShortHeader(SheetPage& page) const;
    // The option letters above the first question row.
    void AddColumnHeads(SheetPage& page, double rowsTop) const;
    void AddQuestionRows(SheetPage& page, int pageIndex, double top) const;
    void AddPageNumber(SheetPage& page, int pageIndex) const;

    AnswerSheetSettings settings_;
};

} // namespace boegen
