// The smaller stumbles of a teacher's day with the window: letters in a key
// field with commas between them, Ctrl+E from a key field, the preview of a
// master, and the other points of the list each test names.

#include "exam_document.h"
#include "window_test_fixture.h"

#include "store/exam_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace boegen::window::testing {
namespace {

TEST_F(WindowTest, KeyLettersWithCommasBetweenThemStayInTheirQuestion)
{
    const QString path = CreateTest("mehrere.bogen");
    Type("EdFragen", "3");
    Control<QRadioButton>("RbMehrere")->click();
    ShowPage("Lösung");
    Type("EdLoesung1", "b,d"); // and Enter
    EXPECT_EQ(store::ExamFile::Open(path).Definition().key[0], 0b1010u) << "B and D";
    EXPECT_EQ(QApplication::focusWidget(), Edit("EdLoesung2")) << "on to the next question";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(store::ExamFile::Open(path).Definition().key[1], 0b0100u);
    EXPECT_EQ(Edit("EdLoesung1")->text(), "BD");
}

TEST_F(WindowTest, ARefusedKeyEntryIsReplacedByWhatIsTypedNext)
{
    const QString path = CreateTest("eine.bogen");
    Type("EdFragen", "3");
    ShowPage("Lösung");
    Type("EdLoesung1", "b,d"); // and Enter
    const auto boxes = answerer.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("genau eine Antwort")) << boxes[0].text.toStdString();
    EXPECT_EQ(store::ExamFile::Open(path).Definition().key[0], 0u);
    // The teacher types on: the letter replaces the refused text.
    QTest::keyClick(Edit("EdLoesung1"), Qt::Key_A);
    EXPECT_EQ(Edit("EdLoesung1")->text(), "a");
    QTest::keyClick(Edit("EdLoesung1"), Qt::Key_Return);
    EXPECT_EQ(store::ExamFile::Open(path).Definition().key[0], 0b0001u);
}

TEST_F(WindowTest, CtrlEWritesTheSheetsFromAKeyField)
{
    CreateTest("strg-e.bogen");
    ShowPage("Lösung");
    QLineEdit* letters = Edit("EdLoesung1");
    letters->setFocus();
    pdfPath = FilePath("bögen.pdf");
    const qsizetype asked = suggestedPaths.size();
    QTest::keyClick(letters, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(suggestedPaths.size(), asked + 1) << "the sheets' file was asked for";
    EXPECT_TRUE(QFileInfo::exists(pdfPath));
}

} // namespace
} // namespace boegen::window::testing
