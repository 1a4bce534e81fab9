// Where the layout puts things: pages, rows, boxes, header and page numbers.

#include "answer_sheet_layout.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace boegen;

namespace {

// Builds settings for one copy under a fixed title. The header test searches for that same title,
// so the two must change together.
AnswerSheetSettings Sheet(int questions, int options = 4, bool several = false)
{
    return {QStringLiteral("Biologie 7b"), questions, options, several, 1};
}

// Compares whole texts, not parts: a page with "Name: Klasse:" in one text would not count as
// having "Name:".
bool HasText(const SheetPage& page, const QString& text)
{
    return std::any_of(page.texts.begin(), page.texts.end(), [&](const SheetText& t) { return t.text == text; });
}

// Recovers the question numbers from the drawn texts, in drawing order. A text counts if it ends
// in a dot and has a positive number before it: "12." gives 12. The hint "Genau eine Antwort ist
// richtig." also ends in a dot, but toInt() gives 0 for it, so it is skipped.
std::vector<int> RowNumbers(const SheetPage& page)
{
    std::vector<int> numbers;
    for (const SheetText& text : page.texts)
        if (text.text.endsWith(u'.') && text.text.chopped(1).toInt() > 0)
            numbers.push_back(text.text.chopped(1).toInt());
    return numbers;
}

TEST(AnswerSheetLayout, EveryQuestionGetsOneRowInOrderOnAsFewPagesAsPossible)
{
    const int first = AnswerSheetLayout::RowsOnFirstPage();
    const int following = AnswerSheetLayout::RowsOnFollowingPage();
    // The counts lie around the points where a new page starts: first fills page one, first + 1
    // opens page two, first + following fills that, and one more opens page three. They are taken
    // from the layout, so the test still fits if the row heights change.
    for (int questions : {1, 2, first - 1, first, first + 1, first + following, first + following + 1, 199, 200}) {
        SCOPED_TRACE(questions);
        const AnswerSheetLayout layout(Sheet(questions));
        std::vector<int> all;
        for (int page = 0; page < layout.PageCount(); ++page) {
            const std::vector<int> rows = RowNumbers(layout.Page(page));
            // Stops the test here, since front() and back() below must not be called on an empty
            // vector.
            ASSERT_FALSE(rows.empty()) << "page " << page << " has no question";
            EXPECT_EQ(rows.front(), layout.FirstQuestionOn(page));
            EXPECT_EQ(rows.back(), layout.LastQuestionOn(page));
            const bool lastPage = page == layout.PageCount() - 1;
            // Full earlier pages are what proves that no smaller number of pages would do.
            if (!lastPage) { // only the last page may have room left
                EXPECT_EQ(static_cast<int>(rows.size()), page == 0 ? first : following);
            }
            all.insert(all.end(), rows.begin(), rows.end());
        }
        std::vector<int> expected(questions);
        // Comparing the joined rows with 1, 2, 3 and so on finds a missing question, a repeated
        // one and a wrong order in a single check.
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(all, expected);
    }
}

TEST(AnswerSheetLayout, BoxesStayInsideThePageAndRowsDoNotOverlap)
{
    // Printers leave a few millimetres at the paper's edges unprinted.
    const QRectF printable(10.0, 10.0, kA4SizeMm.width() - 20.0, kA4SizeMm.height() - 20.0);
    for (int options : {2, 4, 10}) {
        const AnswerSheetLayout layout(Sheet(120, options));
        for (int page = 0; page < layout.PageCount(); ++page) {
            SCOPED_TRACE(testing::Message() << options << " options, page " << page);
            const SheetPage sheetPage = layout.Page(page);
            // Both ends of the range belong to the page, hence the + 1: questions 31 to 60 are 30
            // rows, which with 4 options makes 120 boxes.
            const int rows = layout.LastQuestionOn(page) - layout.FirstQuestionOn(page) + 1;
            ASSERT_EQ(static_cast<int>(sheetPage.boxes.size()), rows * options);
            // The page number is recognised by its first word and marks the lower limit for the
            // boxes.
            const auto footer = std::find_if(sheetPage.texts.begin(), sheetPage.texts.end(),
                                             [](const SheetText& t) { return t.text.startsWith("Seite"); });
            ASSERT_NE(footer, sheetPage.texts.end());
            // Y grows downwards, so the largest y1 belongs to the lowest writing line. The result
            // is dereferenced at once, so each page must have at least one such line.
            const double headerBottom = std::max_element(sheetPage.writingLines.begin(), sheetPage.writingLines.end(),
                                                         [](const QLineF& a, const QLineF& b) { return a.y1() < b.y1(); })
                                            ->y1();
            for (std::size_t i = 0; i < sheetPage.boxes.size(); ++i) {
                const QRectF& box = sheetPage.boxes[i];
                EXPECT_TRUE(printable.contains(box));
                EXPECT_GT(box.top(), headerBottom);
                EXPECT_LT(box.bottom(), footer->rect.top());
                // Starting at i + 1 compares each pair once. Boxes that merely share an edge do
                // not intersect for QRectF.
                for (std::size_t j = i + 1; j < sheetPage.boxes.size(); ++j)
                    EXPECT_FALSE(box.intersects(sheetPage.boxes[j])) << "boxes " << i << " and " << j;
            }
            for (const SheetText& text : sheetPage.texts)
                EXPECT_TRUE(printable.contains(text.rect)) << text.text.toStdString();
        }
    }
}

TEST(AnswerSheetLayout, OneLetterPerOptionAboveTheBoxes)
{
    const QStringList letters{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // Runs through all ten letters for each option count, so that surplus letters are found as
    // well as lacking ones.
    for (int options = 2; options <= 10; ++options) {
        const SheetPage page = AnswerSheetLayout(Sheet(3, options)).Page(0);
        for (int i = 0; i < letters.size(); ++i) {
            const auto letter = std::find_if(page.texts.begin(), page.texts.end(),
                                             [&](const SheetText& t) { return t.text == letters[i]; });
            // Compares two truth values: with 2 options, A and B must be there and C to J must
            // not.
            ASSERT_EQ(letter != page.texts.end(), i < options) << options << " options, letter " << i;
            if (i < options) { // centred over its column of boxes
                // Relies on the boxes being stored row by row, so that the first ones, up to the
                // option count, are those of question 1.
                EXPECT_NEAR(letter->rect.center().x(), page.boxes[i].center().x(), 0.01);
            }
        }
    }
}

TEST(AnswerSheetLayout, TheFirstPageHasTheFullHeaderTheOthersTitleAndName)
{
    const AnswerSheetLayout one(Sheet(100, 4, false));
    const AnswerSheetLayout several(Sheet(100, 4, true));
    EXPECT_EQ(one.AnswerHint(), "Genau eine Antwort ist richtig.");
    EXPECT_EQ(several.AnswerHint(), "Mehrere Antworten können richtig sein.");

    for (const AnswerSheetLayout* layout : {&one, &several}) {
        // With a single page the loop over the later pages would check nothing and still pass.
        ASSERT_GE(layout->PageCount(), 2);
        const SheetPage first = layout->Page(0);
        for (const QString& text : {QString("Biologie 7b"), QString("Name:"), QString("Klasse:"), QString("Datum:"),
                                    layout->AnswerHint()})
            EXPECT_TRUE(HasText(first, text)) << text.toStdString();
        for (int page = 1; page < layout->PageCount(); ++page) {
            const SheetPage later = layout->Page(page);
            EXPECT_TRUE(HasText(later, "Biologie 7b"));
            EXPECT_TRUE(HasText(later, "Name:"));
            EXPECT_FALSE(HasText(later, "Klasse:"));
            EXPECT_FALSE(HasText(later, layout->AnswerHint()));
        }
    }
}

TEST(AnswerSheetLayout, EveryPageCarriesItsNumber)
{
    // A long sheet, so that the numbering is checked on later pages too. Pages are counted from 0
    // in the code and from 1 on paper.
    const AnswerSheetLayout layout(Sheet(200));
    for (int page = 0; page < layout.PageCount(); ++page)
        EXPECT_TRUE(HasText(layout.Page(page), QString("Seite %1 von %2").arg(page + 1).arg(layout.PageCount())));
}

} // namespace
