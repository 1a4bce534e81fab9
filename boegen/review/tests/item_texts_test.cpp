// The item analysis of a test with its questions' texts: each question's
// text beside its counts, its options' texts in the tips, and the selected
// question in words below the table.

#include "item_table.h"
#include "review_fixture.h"

#include <QLabel>
#include <QTest>

namespace boegen::review::testing {
namespace {

using ItemTextsTest = ReviewTest;

TEST_F(ItemTextsTest, TheTableShowsTextsAndTheSelectedQuestionInWords)
{
    CreateFile(SmallTest());
    const char* options[] = {"Ribosom", "Zellkern", "Vakuole"};
    for (int question = 1; question <= 4; ++question) {
        model::Question texts = file_->QuestionAt(question);
        texts.text = QStringLiteral("Frage %1 zur <b>Zelle</b>: Welche Organelle ist gemeint?").arg(question);
        for (std::size_t option = 0; option < 3; ++option)
            texts.options[option].text = QString::fromUtf8(options[option]);
        file_->SetQuestion(question, texts);
    }
    const model::ExamDefinition definition = file_->Definition();
    StorePage(ReadPageOf(definition, 1, {"x..", ".x.", "..x", "x.."}));
    StorePage(ReadPageOf(definition, 2, {"x..", ".x.", "x..", ".x."}));
    ShowView();

    ItemTable* items = view_->Items();
    const int textColumn = ItemTable::FirstOptionColumn + 3;
    ASSERT_EQ(items->columnCount(), textColumn + 1);
    EXPECT_EQ(items->horizontalHeaderItem(textColumn)->text(), QStringLiteral("Fragetext"));
    EXPECT_EQ(items->item(1, textColumn)->text(), QStringLiteral("Frage 2 zur Zelle: Welche Organelle ist gemeint?"));
    EXPECT_EQ(items->item(1, ItemTable::FirstOptionColumn + 1)->toolTip(),
              QStringLiteral("B: Zellkern (richtige Antwort)"));
    EXPECT_EQ(items->item(2, ItemTable::FirstOptionColumn)->toolTip(), QStringLiteral("A: Ribosom"));

    // A click on question 3 shows it in words, with how often each option was ticked.
    auto* inWords = view_->findChild<QLabel*>(QStringLiteral("AufgabeImWortlaut"));
    ASSERT_NE(inWords, nullptr);
    const QRect cell = items->visualItemRect(items->item(2, ItemTable::QuestionColumn));
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(inWords->isHidden());
    EXPECT_EQ(inWords->text(),
              QStringLiteral("Frage 3: Frage 3 zur Zelle: Welche Organelle ist gemeint?\n"
                             "A  Ribosom – 1 × angekreuzt\n"
                             "B  Zellkern – 0 × angekreuzt\n"
                             "C  Vakuole – 1 × angekreuzt (richtig)"));
}

} // namespace
} // namespace boegen::review::testing
